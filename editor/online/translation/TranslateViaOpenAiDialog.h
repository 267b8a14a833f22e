// TranslateViaOpenAiDialog: runs the machine translation of a list of texts (TranslationRun)
// and shows it: the share of texts done, the log of the exchange, OK (once the run stopped)
// and Cancel (while a request is in flight). It closes itself when every text is done.
#pragma once

#include <vector>

#include "data/model/TQelObjRef.h"
#include "editor/online/translation/TranslationRun.h"
#include "gui/widgets/DataProvider.h"
#include "gui/widgets/Dialog.h"

class Button;
class ListBox;
class ProgressBar;

class TranslateViaOpenAiDialog : public Dialog, public DataProvider {
public:
    // Sends the first batch at once.
    TranslateViaOpenAiDialog(std::vector<TQelObjRef> texts, const TQelObjRef& source, const TQelObjRef& target);
    ~TranslateViaOpenAiDialog() override;

    void Draw() override;

    uint64_t GetCount(bool forSizing) override;
    const char* GetText(uint64_t row) override;
    void MoveItem(uint64_t, uint64_t) override {}
    void SetText(uint64_t, const std::string&) override {}
    void OnSelectionChanged(const std::vector<uint64_t>&) override {}

    const TranslationRun& GetRun() const { return run; }
    Button* GetOkButton() const { return ok; }
    Button* GetCancelButton() const { return cancel; }

private:
    void ShowRun();

    ProgressBar* bar;
    ListBox* list;
    Button* ok;
    Button* cancel;
    TranslationRun run;
};
