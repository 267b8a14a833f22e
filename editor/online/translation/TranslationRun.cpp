/*
 * Works through the texts batch by batch, with one request in flight at a time. SendNextBatch
 * takes the next texts and posts them; the transfer's completion brings the reply to OnReply,
 * which checks it, stores it through WriteBack and calls SendNextBatch again until nextIndex
 * reaches the end. A reply that cannot be used is logged and ends the run without a retry. The
 * member batch ties the reply to its texts, and changed tells the owner of each move.
 */
#include "editor/online/translation/TranslationRun.h"

#include <algorithm>

#include "data/game/GameXmlIds.h"
#include "editor/controls/TextUpdateEdits.h"
#include "editor/objects/LanguageTexts.h"
#include "editor/objects/TextLanguages.h"
#include "editor/online/translation/ChatCompletion.h"
#include "editor/online/translation/TranslationPrompt.h"
#include "editor/online/translation/TranslationSettings.h"
#include "lua/ObjectPaths.h"
#include "platform/http/HttpEasy.h"
#include "script/commands/CommandString.h"

namespace {

// Position of the language's entry in the text's list, or -1 when the list, the language or the
// entry is missing.
int32_t EntryIndex(const TQelObjRef& text, const TQelObjRef& language) {
    TTextList* entries = nullptr;
    text.GetTextListRef(XmlId::TextTextLanguages, entries);
    if (!entries || language.IsEmpty()) return -1;
    for (size_t i = 0; i < entries->size(); ++i)
        if ((*entries)[i].language == language.GetId().id) return int32_t(i);
    return -1;
}

// One trailing slash is dropped, so a base with or without it gives the same address.
std::string CompletionsAddress(std::string base) {
    if (!base.empty() && base.back() == '/') base.pop_back();
    return base + "/v1/chat/completions";
}

} // namespace

TranslationRun::TranslationRun(std::vector<TQelObjRef> list, const TQelObjRef& source, const TQelObjRef& target)
    : texts(std::move(list)), sourceLanguage(source), targetLanguage(target) {}

void TranslationRun::SendNextBatch() {
    // Read anew for each batch, so changed settings apply from the next request on.
    const TranslationSettings settings = ReadTranslationSettings();
    const TranslationBatch next = NextTranslationBatch(
        int32_t(texts.size()),
        [this](int32_t i) { return GetTextEntryForLanguage(texts[size_t(i)], sourceLanguage, false).text.ToStdString(); },
        nextIndex);
    batch = next.indices;
    const std::string address = CompletionsAddress(settings.baseAddress);
    // The key is a bearer token: it goes only where nobody on the way can read it.
    if (!HttpUrlKeepsSecrets(address)) {
        log.push_back(GetLanguageText("TranslateKeyNeedsHttps"));
        Stop();
        return;
    }
    const std::string prompt = FormatTranslationPrompt(settings.prompt, sourceLanguage.GetName().ToStdString(),
                                                       targetLanguage.GetName().ToStdString(), next.block);
    log.push_back("Request started with " + std::to_string(batch.size()) + " texts");
    Notify();
    // The completion may hold this object's pointer: the transfer is a member, and its destructor
    // runs no completion.
    transfer.PostJson(address, ChatCompletionBody(settings.model, prompt), {"Authorization: Bearer " + settings.key},
                      [this](const std::string& body) { OnReply(body); });
}

void TranslationRun::OnReply(const std::string& body) {
    // What became of the transfer says more than the empty body it left.
    const WebTransfer::Failure failure = transfer.GetFailure();
    if (failure == WebTransfer::Failure::Certificate || failure == WebTransfer::Failure::TooLarge) {
        log.push_back(GetLanguageText(failure == WebTransfer::Failure::Certificate ? "TranslateCertificateRefused"
                                                                                   : "TranslateAnswerTooLarge"));
        Stop();
        return;
    }
    std::string content;
    const ChatReplyKind kind = ReadChatReply(body, content);
    if (kind != ChatReplyKind::Content) {
        log.push_back(body);
        if (kind == ChatReplyKind::NotJson) log.push_back("Parse Error");
        Stop();
        return;
    }
    const std::vector<std::string> answers = NumberedAnswers(content);
    // Answers are matched to texts by position alone, so a missing or extra one would shift the
    // rest. The whole batch is refused before any of it is stored.
    if (answers.size() != batch.size()) {
        log.push_back("Count mismatch");
        log.push_back(content);
        Stop();
        return;
    }
    log.push_back("Got " + std::to_string(batch.size()) + " back");
    if (!WriteBack(answers)) {
        log.push_back(GetLanguageText("TranslationNotStored"));
        Stop();
        return;
    }
    // Rounded down, so 25 of 60 gives 41 and 100 appears only at the end. The test for an empty
    // list avoids dividing zero by zero.
    progress = texts.empty() ? 100 : int32_t(double(nextIndex) / double(texts.size()) * 100);
    if (size_t(nextIndex) == texts.size()) {
        state = State::Finished;
        Notify();
        return;
    }
    // This restarts the same transfer and clears the data that body refers to, so nothing after it
    // may read body.
    SendNextBatch();
}

// Each answer is stored by a command of its own. When one fails, those before it stay stored and
// the rest are skipped.
bool TranslationRun::WriteBack(const std::vector<std::string>& answers) {
    for (size_t j = 0; j < answers.size(); ++j) {
        const TQelObjRef& text = texts[size_t(batch[j])];
        const TextValue entry = GetTextEntryForLanguage(text, targetLanguage, true);
        // Project texts end at a zero byte (their XML files cannot hold one): it is left out.
        std::string answer = answers[j];
        answer.erase(std::remove(answer.begin(), answer.end(), '\0'), answer.end());
        wxString translated = Utf8ToWxString(answer);
        translated.Trim();
        const wxString command =
            LanguageTextEntryCommand(GetObjectIdText(text), EntryIndex(text, targetLanguage), entry, translated, nullptr);
        if (!ExecuteCommandString(command, nullptr, 0, wxString())) return false;
    }
    return true;
}

// Once the transfer is done, its reply is already being handled and there is nothing to abort.
// Abort drops the completion, so OnReply will not come to end the run and Stop has to be called
// here.
void TranslationRun::Cancel() {
    if (transfer.IsDone() || state != State::Running) return;
    transfer.Abort();
    log.push_back("Aborted");
    Stop();
}

void TranslationRun::Stop() {
    // The state is set first because the listener reads it.
    state = State::Stopped;
    Notify();
}

void TranslationRun::Notify() {
    if (changed) changed();
}
