// Test helper: the body a chat-completion service answers with, its first choice's message
// holding the content.
#pragma once

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <string>

inline std::string ChatAnswer(const std::string& content) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    writer.Key("choices");
    writer.StartArray();
    writer.StartObject();
    writer.Key("message");
    writer.StartObject();
    writer.Key("content");
    writer.String(content.data(), rapidjson::SizeType(content.size()));
    writer.EndObject();
    writer.EndObject();
    writer.EndArray();
    writer.EndObject();
    return buffer.GetString();
}
