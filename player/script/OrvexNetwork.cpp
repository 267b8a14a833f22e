/*
 * Passes script download requests on and turns their outcome into a call of the script function
 * given with them. Both natives read a null string as an empty one, and a request without a
 * function goes out with no callback at all.
 */
#include "player/script/OrvexNetwork.h"

#include <memory>
#include <string>

#include "player/script/OrvexFunctionCalls.h"
#include "player/script/ScriptDownloads.h"
#include "script/orvex/compiler/ScriptObjectRefs.h"
#include "script/orvex/library/GameNatives.h"
#include "script/orvex/runtime/ScriptString.h"

namespace {

// Holds one reference to the script function until the request is done.
class TOrvexDownloadCallback final : public TDownloadCallback {
public:
    explicit TOrvexDownloadCallback(void* function) : function(function) { RetainScriptObject(function); }
    // Pairs with the retain in the constructor, so the function is let go even when the request
    // ends without a Call.
    ~TOrvexDownloadCallback() override { ReleaseScriptObject(function); }
    void Call(const std::string* data) override {
        // Null data picks the call without an argument; a pointer to an empty string still takes
        // the one with text.
        if (data)
            CallOrvexStringFunction(function, *data);
        else
            CallOrvexFunction(function);
    }

private:
    void* function;
};

// No function gives a null callback and not an object around null, so Call never runs with a null
// function.
std::unique_ptr<TDownloadCallback> CallbackOf(void* function) {
    return function ? std::make_unique<TOrvexDownloadCallback>(function) : nullptr;
}

std::string TextOf(const ScriptString* text) {
    return text ? std::string(text->View()) : std::string();
}

void NetworkDownloadMemory(const ScriptString* url, void* callback) {
    DownloadMemory(TextOf(url), CallbackOf(callback));
}

void NetworkDownloadFile(const ScriptString* url, const ScriptString* file, void* callback) {
    DownloadFile(TextOf(url), Utf8ToWxString(TextOf(file)), CallbackOf(callback));
}

} // namespace

void FillOrvexNetworkNatives(GameNatives& natives) {
    natives.downloadMemory = &NetworkDownloadMemory;
    natives.downloadFile = &NetworkDownloadFile;
}
