// TranslationRun: machine translation of a list of texts from the source into the target
// language, batch after batch through the chat-completion service. Each reply whose answers
// match the batch is written back at once, one undoable setValue command per text; a reply
// that cannot be used, a translation that cannot be stored or a cancel stops the run, keeping
// what earlier batches wrote. The log lines tell the exchange; the key is never among them.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "data/model/TQelObjRef.h"
#include "editor/online/transfers/WebTransfer.h"

class TranslationRun {
public:
    enum class State { Running, Stopped, Finished };

    TranslationRun(std::vector<TQelObjRef> texts, const TQelObjRef& source, const TQelObjRef& target);

    // Builds the next batch, logs its start and posts it.
    void SendNextBatch();
    // The completion of a request: the answers written back and the next batch sent, or the
    // run stopped.
    void OnReply(const std::string& body);
    // Aborts the request in flight; nothing of its batch is written.
    void Cancel();
    // GUI thread, every frame: a finished request's reply is handled here.
    void Poll() { transfer.Poll(); }

    State GetState() const { return state; }
    const std::vector<std::string>& GetLog() const { return log; }
    // Texts done, in percent.
    int32_t GetProgress() const { return progress; }
    // After every change of the log, the progress or the state.
    std::function<void()> changed;

private:
    void Stop();
    void Notify();
    bool WriteBack(const std::vector<std::string>& answers);

    WebTransfer transfer;
    std::vector<TQelObjRef> texts;
    TQelObjRef sourceLanguage;
    TQelObjRef targetLanguage;
    std::vector<int32_t> batch;
    int32_t nextIndex = 0;
    int32_t progress = 0;
    State state = State::Running;
    std::vector<std::string> log;
};
