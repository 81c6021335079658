#include "backend/StateEdit.hpp"

#include <algorithm>

#include <boost/json.hpp>

#include "backend/EntryService.hpp"

namespace backend::state {

namespace json = boost::json;

std::string Ok(const json::value& data) {
    return json::serialize(json::object{{"code", 1}, {"msg", ""}, {"data", data}});
}
std::string Refuse(const std::string& msg) { return json::serialize(json::object{{"code", 0}, {"msg", msg}}); }
std::string BadParameter(const char* key) { return Refuse(std::string(EntryService::BAD_PARAMETER) + "：" + key); }

bool Succeeded(const std::string& reply) {
    boost::system::error_code ec;
    const json::value v = json::parse(reply, ec);
    const json::value* code = !ec && v.is_object() ? v.as_object().if_contains("code") : nullptr;
    return code && code->is_int64() && code->as_int64() == 1;
}

std::optional<json::object> ParamsOf(const CallContext& c) {
    boost::system::error_code ec;
    json::value v = json::parse(c.params, ec);
    if (ec || !v.is_object()) return std::nullopt;
    return std::move(v.as_object());
}

std::optional<std::int64_t> IntIn(const json::object& o, const char* key, std::int64_t low, std::int64_t high) {
    const json::value* v = o.if_contains(key);
    if (!v || !v->is_int64()) return std::nullopt;
    const std::int64_t n = v->as_int64();
    if (n < low || n > high) return std::nullopt;
    return n;
}

std::string AddDecimal(std::string digits, std::uint64_t count) {
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(), [](char ch) { return ch >= '0' && ch <= '9'; }))
        return std::to_string(count);
    std::string addend = std::to_string(count);
    std::string sum;
    int carry = 0;
    for (std::size_t i = 0; i < std::max(digits.size(), addend.size()) || carry; ++i) {
        const int a = i < digits.size() ? digits[digits.size() - 1 - i] - '0' : 0;
        const int b = i < addend.size() ? addend[addend.size() - 1 - i] - '0' : 0;
        const int d = a + b + carry;
        sum.push_back(static_cast<char>('0' + d % 10));
        carry = d / 10;
    }
    // Built lowest digit first: the leading zeros are its tail.
    while (sum.size() > 1 && sum.back() == '0') sum.pop_back();
    std::reverse(sum.begin(), sum.end());
    return sum;
}

std::string CounterText(const json::object& state, const char* key) {
    const json::value* v = state.if_contains(key);
    if (!v) return "0";
    if (v->is_string()) return std::string(v->as_string());
    if (v->is_int64()) return v->as_int64() < 0 ? "0" : std::to_string(v->as_int64());
    if (v->is_uint64()) return std::to_string(v->as_uint64());
    return "0";
}

json::object& ObjectMember(json::object& o, const char* key) {
    json::value& v = o[key];
    return v.is_object() ? v.as_object() : v.emplace_object();
}

}  // namespace backend::state
