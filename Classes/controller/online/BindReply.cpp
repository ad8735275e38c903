#include "controller/online/BindReply.h"

#include "controller/online/ReplyFields.h"

BindReply BindReply::read(std::string_view body, int defaultCode)
{
    nlohmann::json parsed = online::parseReply(body);
    BindReply reply{defaultCode};
    if (!parsed.is_object())
        return reply;
    reply.code = online::intField(parsed, "coding", defaultCode);
    const auto content = parsed.find("content");
    // Moved, not copied: a copy recurses once for every level of nesting, which a hostile body makes deep enough
    // to overrun the stack.
    if (content != parsed.end() && content->is_object())
        reply.content = std::move(*content);
    return reply;
}

std::string BindReply::text(std::string_view key) const
{
    return online::textField(content, key).value_or(std::string(kMissingText));
}

bool BindReply::has(std::string_view key) const
{
    return online::textField(content, key).has_value();
}

int BindReply::integer(std::string_view key) const
{
    return online::intField(content, key, 0);
}
