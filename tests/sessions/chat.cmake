# The README's chat from "Main" (keep the two alike): the strip expands, a Local line typed and sent
# (the console's type confirms it, the keyboard's Done that sends as the button does) comes back
# from the local backend on the right, and the channel selector switches to Regiment, where the
# line is hidden.
set(CHAT_ROOT "UIRoot/PanelRoot/Normal/ChatPanel/Content")
set(CLIENT_CHAT "wait 12\\nlogin\\nwait 1\\ntap 同意\\nwait 1\\ntap CloseButton\\nwait 1\\ntap StartGameButton\\nwait 1\\ntap CertificationButton\\nwait 1\\ntype NameInput 张三\\ntype IdCardInput 11010519491231002X\\ntap 提交\\nwait 1\\ntap StartGameButton\\nwait 8\\ntap ${CHAT_ROOT}/ExpandButton\\nwait 1\\ntype ${CHAT_ROOT}/InputRow/InputField 大家好\\nwait 2\\nscreen\\ntap ${CHAT_ROOT}/InputRow/ChannelButton\\nwait 1\\ntap ${CHAT_ROOT}/ChannelSelector/RegimentEntry\\nwait 1\\nscreen\\nquit\\n")
add_test(NAME client_chat
         COMMAND sh -c [=[mkdir -p "$(dirname "$GAME_DATA_DIR")" && d=$(mktemp -d "$GAME_DATA_DIR.XXXXXX") || exit 1
out=$(printf "$1" | GAME_DATA_DIR="$d" timeout 60 "$0" --manual-clock 2>&1); rm -rf "$d"
printf '%s\n' "$out" | grep -q 'ChatPanel/Content/InputRow/ChannelTitle "本地"' && printf '%s\n' "$out" | grep -q 'ChatPanel/Content/MsgRoot/MsgItemContainer/Row0/Right ".*：大家好"' && printf '%s\n' "$out" | grep -q 'ChatPanel/Content/InputRow/ChannelTitle "战团"' && ! printf '%s\n' "$out" | awk '/^screen /{buf=""} {buf=buf "\n" $0} END{print buf}' | grep -q 'MsgItemContainer/Row[0-9]*/Right ".*：大家好"' && ! printf '%s\n' "$out" | grep -q '^\[Exception\]\|^the tap on .* on top of it' || { printf '%s\n' "$out"; exit 1; }]=] $<TARGET_FILE:client> "${CLIENT_CHAT}")
set_tests_properties(client_chat PROPERTIES ENVIRONMENT "GAME_DATA_DIR=${CMAKE_CURRENT_BINARY_DIR}/data/client_chat")
