// ChatCompletion: one batch's exchange with the chat-completion service: which texts go
// together (numbered lines of at most about 3000 bytes), the request's JSON body, and the
// reply taken apart into numbered answers.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct TranslationBatch {
    std::vector<int32_t> indices;
    std::string block; // "1. text" lines, numbered from 1
};

// From nextIndex on, while texts remain: each text (its "<br/>" sent as line breaks) as a
// numbered line, until the block is longer than 3000 bytes; the text that crossed the limit
// belongs to the batch. nextIndex ends after the batch.
TranslationBatch NextTranslationBatch(int32_t count, const std::function<std::string(int32_t)>& sourceText,
                                      int32_t& nextIndex);

// {"model":...,"temperature":0.4,"messages":[{"role":"user","content":...}]}, compact.
std::string ChatCompletionBody(const std::string& model, const std::string& prompt);

enum class ChatReplyKind { NotJson, NoChoices, Content };
// The first choice's message content; NoChoices also for a reply without a usable first
// choice (not an object, "choices" empty, no string content).
ChatReplyKind ReadChatReply(const std::string& body, std::string& content);

// Answer n starts on the first line (after answer n - 1 began) that begins with "n.", less that
// number text; other lines continue the last answer after a line break, also one that holds the
// number further on ("see 2.5 below"); lines before the first answer are dropped.
std::vector<std::string> NumberedAnswers(const std::string& content);
