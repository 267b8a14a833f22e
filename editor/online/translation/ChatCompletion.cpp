/*
 * Builds a numbered block of texts, wraps the prompt made from it in a JSON request and cuts the
 * reply back into answers. The functions share no state: the numbers count within one batch, and
 * only the batch's indices lead an answer back to its text.
 */
#include "editor/online/translation/ChatCompletion.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "editor/controls/TextUpdateEdits.h"
#include "platform/JsonReading.h"

namespace {

constexpr size_t kBatchBytes = 3000;

// A final line break adds no empty line: "a\n" gives one line, "a\n\nb" gives three. Empty text
// gives none.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

} // namespace

TranslationBatch NextTranslationBatch(int32_t count, const std::function<std::string(int32_t)>& sourceText,
                                      int32_t& nextIndex) {
    TranslationBatch batch;
    while (nextIndex < count) {
        if (!batch.block.empty()) batch.block += '\n';
        batch.block += std::to_string(batch.indices.size() + 1) + ". ";
        batch.block += ReplaceEveryText(sourceText(nextIndex), "<br/>", "\n");
        batch.indices.push_back(nextIndex++);
        // The size is tested after the append, so even an oversized text is sent and nextIndex
        // moves on. With 20 texts in 2990 bytes, a text of 200 bytes makes 3195 together with its
        // "\n21. " and ends the batch.
        if (batch.block.size() > kBatchBytes) break;
    }
    return batch;
}

std::string ChatCompletionBody(const std::string& model, const std::string& prompt) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    writer.Key("model");
    writer.String(model.data(), rapidjson::SizeType(model.size()));
    writer.Key("temperature");
    writer.Double(0.4);
    writer.Key("messages");
    writer.StartArray();
    writer.StartObject();
    writer.Key("role");
    writer.String("user");
    writer.Key("content");
    writer.String(prompt.data(), rapidjson::SizeType(prompt.size()));
    writer.EndObject();
    writer.EndArray();
    writer.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize());
}

ChatReplyKind ReadChatReply(const std::string& body, std::string& content) {
    rapidjson::Document reply;
    if (!ReadJson(reply, body, u"translation service's answer")) return ChatReplyKind::NotJson;
    // Each type check has to come before the member lookup, which RapidJSON allows on objects
    // only. content is left as it was unless the result is Content.
    if (!reply.IsObject()) return ChatReplyKind::NoChoices;
    const auto choices = reply.FindMember("choices");
    if (choices == reply.MemberEnd() || !choices->value.IsArray() || choices->value.Empty())
        return ChatReplyKind::NoChoices;
    const rapidjson::Value& first = choices->value[0];
    if (!first.IsObject()) return ChatReplyKind::NoChoices;
    const auto message = first.FindMember("message");
    if (message == first.MemberEnd() || !message->value.IsObject()) return ChatReplyKind::NoChoices;
    const auto text = message->value.FindMember("content");
    if (text == message->value.MemberEnd() || !text->value.IsString()) return ChatReplyKind::NoChoices;
    content.assign(text->value.GetString(), text->value.GetStringLength());
    return ChatReplyKind::Content;
}

// "Here:\n1. Ja\ngut\n2. Nein" gives " Ja\ngut" and " Nein", with the space after the number kept.
// A number out of turn joins the answer before it, so lines starting "1." and "3." alone give one
// answer and not two.
std::vector<std::string> NumberedAnswers(const std::string& content) {
    std::vector<std::string> answers;
    for (const std::string& line : SplitLines(content)) {
        const std::string number = std::to_string(answers.size() + 1) + ".";
        if (line.compare(0, number.size(), number) == 0)
            answers.push_back(line.substr(number.size()));
        else if (!answers.empty())
            answers.back() += "\n" + line;
    }
    return answers;
}
