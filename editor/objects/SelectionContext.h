// SelectionContext: the selected object of one page, list or tree. Contexts are connected
// into a network; a selection is pushed one level deep to the forwarding listeners, whose
// owners receive a QelLinkEvent of kind 10 (selected) or 11 (deselected).
#pragma once

#include <array>
#include <vector>

#include "data/model/TQelObjRef.h"

class EventHandler;

class SelectionContext {
public:
    static constexpr size_t kBucketCount = 32;

    explicit SelectionContext(EventHandler* owner = nullptr);
    // Leaves every set it is in and empties its own, so that neither side of a connection,
    // one-way or both ways, is called after its partner is gone.
    virtual ~SelectionContext();
    SelectionContext(const SelectionContext&) = delete;
    SelectionContext& operator=(const SelectionContext&) = delete;

    virtual void Select(const TQelObjRef& object);
    virtual void Deselect(const TQelObjRef& object);

    // Adds or updates the listener; with forward set it takes this context's selection at once.
    void AddListener(SelectionContext* listener, bool forward);
    void RemoveListener(SelectionContext* listener);
    // fromOther: the other context forwards to this one; toOther: this one to the other.
    void Connect(SelectionContext* other, bool fromOther, bool toOther);
    // Sets the selection and tells the own owner only.
    void SetSelection(const TQelObjRef& object);
    bool GetSelection(TQelObjRef& out) const;
    const TQelObjRef& GetSelection() const { return selection; }
    EventHandler* GetOwner() const { return owner; }
    bool HasListener(const SelectionContext* listener) const;

private:
    struct Entry {
        SelectionContext* context;
        bool forward;
    };
    using Bucket = std::vector<Entry>;

    static size_t BucketOf(const SelectionContext* context);
    Entry* FindEntry(const SelectionContext* listener);
    std::vector<SelectionContext*> ForwardingListeners() const;
    void SendToOwner(int32_t kind, const TQelObjRef& object);

    EventHandler* owner;
    std::array<Bucket, kBucketCount> buckets;
    // The contexts whose listener sets hold this one.
    std::vector<SelectionContext*> heldBy;
    TQelObjRef selection;
};
