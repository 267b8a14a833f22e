// TQelLink: a view's registration for change notifications: one object (optionally one of
// its fields) or one table (optionally narrowed by an object-path filter), with eight
// receiver slots. FlushLinkNotifications delivers the queued changes to the listed links.
// Links may be listed, re-targeted and deleted from inside a delivery.
#pragma once

#include <cstdint>
#include <vector>

#include "data/model/TQelObjRef.h"
#include "data/model/ValueOperations.h"
#include "files/TObjectId.h"
#include "platform/TRect.h"
#include "platform/wxPoint.h"
#include "platform/wxString.h"

class EventHandler;
class TQelObjFilter;
struct LinkNotification;

constexpr int32_t kLinkNoTable = -3;
constexpr int32_t kLinkAllTables = -2;

class TQelLink {
public:
    static constexpr int kReceiverCount = 8;

    TQelLink() = default;
    TQelLink(const TQelObjRef& object, int32_t fieldId);
    explicit TQelLink(int32_t tableId);
    ~TQelLink();
    TQelLink(const TQelLink&) = delete;
    TQelLink& operator=(const TQelLink&) = delete;

    void SetObject(const TQelObjRef& object, int32_t fieldId);
    // Takes the filter, which may be null.
    void SetTable(int32_t tableId, TQelObjFilter* filter);
    void SetActive(bool value);
    void SetAllReceivers(EventHandler* handler);
    // Leaves a table registration and the filter in place.
    void Clear();
    void Reset();
    // Deferred while a delivery runs and the link is listed.
    static void Delete(TQelLink* link);

    int32_t GetTable() const { return table; }
    const TQelObjRef& GetObject() const { return object; }
    int32_t GetField() const { return field; }
    const TQelObjFilter* GetFilter() const { return filter; }
    bool IsActive() const { return active; }
    bool IsListedAsTable() const { return listedAsTable; }
    bool IsListedAsObject() const { return listedAsObject; }
    bool IsDeletePending() const { return deletePending; }

    // Command strings for the link's object and field (see CommandStringBuilders.h).
    void SetValueInt(int32_t value, int32_t groupMark, const wxString& groupLabel) const;
    void SetValueFloat(float value, int32_t groupMark, const wxString& groupLabel) const;
    void SetValueBool(bool value, int32_t groupMark, const wxString& groupLabel) const;
    void SetValueString(const wxString& value, int32_t groupMark, const wxString& groupLabel) const;
    void SetValuePath(const wxString& value, int32_t groupMark, const wxString& groupLabel) const;
    void SetValuePoint(const wxPoint& value, int32_t groupMark, const wxString& groupLabel) const;
    void SetValueRect(const TRect& value, int32_t groupMark, const wxString& groupLabel) const;
    void SetValueLink(const TQelObjRef& value, int32_t groupMark, const wxString& groupLabel) const;
    void SetValueIntList(const TIntList& value, int32_t groupMark, const wxString& groupLabel) const;
    void SetValueFloatList(const TFloatList& value, int32_t groupMark, const wxString& groupLabel) const;
    void SetValueStringList(const TStringList& value, int32_t groupMark, const wxString& groupLabel) const;
    void SetValueRectList(const TRectList& value, int32_t groupMark, const wxString& groupLabel) const;

    // Slot 0 ON_NEWGAME, 1 ON_RENAME, 2 ON_CHANGE (told of every change), 3 ON_CHANGEFIELD,
    // 4 ON_DELETE, 5 ON_ADD, 6 ON_REMOVE, 7 the moves. Not owned.
    EventHandler* receivers[kReceiverCount] = {};

private:
    friend class LinkRegistry;

    void ListLinkObject();
    void ListLinkTable();
    void UnlistObject();
    void UnlistTable();
    void UpdateListing();

    int32_t table = kLinkNoTable;
    TQelObjRef object;
    int32_t field = -1;
    TQelObjFilter* filter = nullptr;
    bool active = false;
    bool listedAsTable = false;
    bool listedAsObject = false;
    TObjectId listKey;
    bool deletePending = false;
};

// Delivers the queued notifications; a call from inside a delivery returns at once.
void FlushLinkNotifications();
// Appends to the queue, or to the pending queue while a delivery runs.
void QueueLinkNotification(LinkNotification&& notification);
// Drops every queued notification without delivering it.
void DropLinkNotifications();
size_t GetQueuedLinkNotificationCount();
// The listed object links that are not marked for deletion, in map order.
void CollectListedObjectLinks(std::vector<TQelLink*>& out);
