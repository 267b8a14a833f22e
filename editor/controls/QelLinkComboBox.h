// QelLinkComboBox: a drop-down for a link field, or a string field holding an object
// reference: an entry for no object, optionally one for any object, then the objects of the
// first valid-link rule that matches the bound object. A pick writes a command string; renames,
// removals, additions and changes of the constrained fields keep the list current. Unbound,
// with a filter set by its owner, it serves as a plain chooser.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "editor/objects/QelControl.h"
#include "gui/editorwidgets/ComboBox.h"

class TQelLink;
class TQelObjFilter;

class QelLinkComboBox : public ComboBox, public QelControl {
public:
    QelLinkComboBox();
    ~QelLinkComboBox() override;

    bool HandleEvent(Event* event) override;
    void Draw() override;
    void SetEnabled(bool on) override;
    void SetObject(const TQelObjRef& object, int32_t fieldId) override;
    bool ReadValue() override;
    bool WriteValue() override;

    // These take effect at the next fill.
    void SetShowEmpty(bool on) { showEmpty = on, entriesStale = true; }
    void SetShowAny(bool on) { showAny = on, entriesStale = true; }
    void SetExcludeOwner(bool on) { excludeOwner = on, entriesStale = true; }
    // Leaves the bound object itself out of the entries (a font cannot link itself).
    void SetExcludeBound(bool on) { excludeBound = on, entriesStale = true; }
    void SetEmptyText(const std::string& key) { emptyText = key, entriesStale = true; }
    void SetAlwaysEnabled() { alwaysEnabled = true; }
    // A null filter leaves the empty and any entries only. The same filter, order and owner
    // again keep the list as it is.
    void SetFilter(const TQelObjFilter* newFilter, int32_t newSorted, const TQelObjRef& newOwner);
    // The any-object finds the any entry; an empty object the empty entry.
    int32_t FindEntry(const TQelObjRef& object) const;
    TQelObjRef GetSelectedObject() const;
    void FillList();

private:
    // The entries of a fill: the empty and any entries shown, then the filter's objects.
    std::shared_ptr<ComboBoxItems> BuildEntries(const std::string& emptyEntry,
                                                const std::string& anyEntry) const;
    void ResetSource();
    TQelObjRef CurrentValue() const;
    void Refill();
    bool ConstrainsField(int32_t field) const;

    std::unique_ptr<TQelObjFilter> filter;
    int32_t sorted = 1;
    TQelObjRef owner;
    TQelLink* ownerLink = nullptr;
    TQelLink* tableLink = nullptr;
    std::string emptyText = "EmptyLink";
    bool showEmpty = true;
    bool showAny = false;
    bool excludeOwner = false;
    bool excludeBound = false;
    bool alwaysEnabled = false;
    // An option changed since the list was filled.
    bool entriesStale = false;
};
