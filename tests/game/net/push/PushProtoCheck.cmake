# Google's protobuf library, built from push_messages.proto, to cross-check the push codec.
# Tests and benchmarks only: never linked into engine or game.
include_guard(GLOBAL)
find_package(Protobuf REQUIRED)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/push_proto_check)
add_library(push_proto_check STATIC ${CMAKE_CURRENT_LIST_DIR}/push_messages.proto)
protobuf_generate(TARGET push_proto_check LANGUAGE cpp APPEND_PATH
                  PROTOC_OUT_DIR ${CMAKE_BINARY_DIR}/push_proto_check)
target_include_directories(push_proto_check SYSTEM PUBLIC ${CMAKE_BINARY_DIR}/push_proto_check)
target_link_libraries(push_proto_check PUBLIC protobuf::libprotobuf)
