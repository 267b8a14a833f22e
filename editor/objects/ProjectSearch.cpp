/*
 * Answers the editor's searches with flat lists of hits and files single hits into a result tree.
 * An object query either follows the links to one object or looks for words in the folded project
 * texts; a Lua query takes places from the symbol index and turns them back into objects. Project
 * objects are looked up inside a ProjectReadScope, and the symbol index is read under its own
 * mutex. PublishSearchHit then places a hit below the parents of its object, creating the levels
 * that are not there yet.
 */
#include "editor/objects/ProjectSearch.h"

#include <algorithm>
#include <cstdio>
#include <tuple>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/model/DataTypeCode.h"
#include "data/model/FieldDescriptor.h"
#include "data/model/TDataGroup.h"
#include "data/model/TQuelvarine.h"
#include "data/model/TQuelvarineObject.h"
#include "editor/objects/LuaSymbolIndex.h"
#include "lua/ObjectPaths.h"
#include "platform/TMutex.h"
#include "script/commands/ProjectAccessLock.h"

namespace {

// A field and index of -1 mark an entry that stands for the object itself, as the parent levels of
// the result tree do.
std::unique_ptr<SearchHit> MakeHit(const TQelObjRef& object, int32_t field, int32_t index) {
    auto hit = std::make_unique<SearchHit>();
    hit->object = object;
    hit->field = field;
    hit->index = index;
    return hit;
}

// Gives one hit for each link, so an object whose list names the target twice yields two equal
// hits.
void ReferenceHits(const TQelObjRef& object, const TQelObjRef& target,
                   std::vector<std::unique_ptr<SearchHit>>& hits) {
    for (const FieldDescriptor& field : object->GetDataGroup()->GetFields()) {
        if (field.offset < 0) continue;
        if (field.type == eDataLink) {
            if (object.GetLink(field.id) == target) hits.push_back(MakeHit(object, field.id, -1));
        } else if (field.type == eDataLinkList) {
            std::vector<TQelObjRef> links;
            object.GetLinks(field.id, 0, links);
            for (const TQelObjRef& link : links)
                if (link == target) hits.push_back(MakeHit(object, field.id, -1));
        }
    }
}

// The objects that hold a link to target, each once, in the order of a walk over the tables
// (the game object first, then by table and order): the back references of plain links and
// the parent for the owned link. Runs inside a read scope.
std::vector<TQelObjRef> ReferenceHolders(TQuelvarine& project, const TQelObjRef& target) {
    std::vector<BackReference> references;
    project.CollectBackReferences(target.GetId(), references);
    std::vector<TQelObjRef> holders;
    holders.reserve(references.size() + 1);
    for (const BackReference& reference : references) {
        TQelObjRef holder;
        if (project.GetObject(reference.source, holder)) holders.push_back(holder);
    }
    if (const TQelObjRef parent = target.GetParent(); parent.IsSet()) holders.push_back(parent);
    // Also decides which holders may be sorted: the key below dereferences each object, so unset
    // ones must be gone by then.
    const auto walkedInside = [](const TQelObjRef& object) {
        return object.IsSet() && !object.IsEmpty() && object->GetDataGroup() &&
               object.GetId().table < TableId::kGameTableCount;
    };
    holders.erase(std::remove_if(holders.begin(), holders.end(),
                                 [&](const TQelObjRef& holder) { return !walkedInside(holder); }),
                  holders.end());
    // The id comes last so that objects of equal order still have a fixed place and references to
    // the same object end up side by side.
    const auto key = [](const TQelObjRef& object) {
        return std::make_tuple(object.GetId().table, object->GetOrder(), object.GetId().id);
    };
    std::sort(holders.begin(), holders.end(),
              [&](const TQelObjRef& a, const TQelObjRef& b) { return key(a) < key(b); });
    // Removes adjacent duplicates only, which is why it has to follow the sort. An object that
    // links to the target through several fields is listed once here, and ReferenceHits finds each
    // of the links.
    holders.erase(std::unique(holders.begin(), holders.end()), holders.end());
    return holders;
}

// For (3,17) the scan reads table 3, number 17 and the closing bracket; without the bracket it
// does not reach three values and fails. Text after the bracket is ignored. The id is written only
// on success.
bool ParseObjectIdText(const wxString& text, TObjectId& id) {
    int table = 0, number = 0;
    char end = 0;
    return std::sscanf(text.ToUtf8().c_str(), "(%d,%d%c", &table, &number, &end) == 3 && end == ')' &&
           ((id = TObjectId(number, table)), true);
}

} // namespace

std::vector<std::unique_ptr<SearchHit>> RunObjectQuery(TQuelvarine& project, const std::string& query,
                                                       const SearchCancelled& cancelled) {
    // These texts last for this one search; a caller that keeps its own passes them to the other
    // overload.
    FoldedProjectTexts texts;
    return RunObjectQuery(project, query, cancelled, texts);
}

std::vector<std::unique_ptr<SearchHit>> RunObjectQuery(TQuelvarine& project, const std::string& query,
                                                       const SearchCancelled& cancelled,
                                                       FoldedProjectTexts& texts) {
    std::vector<std::unique_ptr<SearchHit>> hits;
    if (query.rfind("ref:(", 0) == 0) {
        TQelObjRef target;
        {
            const ProjectReadScope reading;
            TObjectId id;
            // Cutting four characters leaves the bracket in place, so ref:(3,17) is parsed as
            // (3,17). Text that is no id pair is resolved as an object reference instead.
            if (ParseObjectIdText(Utf8ToWxString(query.substr(4)), id))
                project.GetObject(id, target);
            else
                ResolveObjectReference(Utf8ToWxString(query.substr(4)), target, false);
        }
        // The scope of the lookup has ended and the project may have changed since, so the target
        // is tested inside this new one.
        const ProjectReadScope reading;
        if (target.IsSet() && !target.IsEmpty())
            for (const TQelObjRef& holder : ReferenceHolders(project, target)) {
                ReferenceHits(holder, target, hits);
                // A cancelled reference search still returns the hits found so far.
                if (cancelled && cancelled()) break;
            }
        // The target is declared before the read scope and would outlive it, so its reference is
        // released here while the scope still holds.
        target.Reset();
        return hits;
    }
    std::vector<std::string> words;
    size_t start = 0;
    // Splits at each single blank: two blanks in a row give an empty word between them, and an
    // empty query gives one empty word. These are passed on to Find as they are.
    while (true) {
        const size_t blank = query.find(' ', start);
        words.push_back(query.substr(start, blank == std::string::npos ? std::string::npos : blank - start));
        if (blank == std::string::npos) break;
        start = blank + 1;
    }
    // Done before the read scope is entered, so objects can change between the two; the loop below
    // therefore looks each one up again.
    if (!texts.Update(project, cancelled)) return hits;
    const ProjectReadScope reading;
    for (const FoldedProjectTexts::Source& source : texts.Find(words)) {
        TQelObjRef object;
        // An object deleted since the texts were read is no hit.
        if (project.GetObject(source.object, object) && object.IsSet() && !object.IsEmpty())
            hits.push_back(MakeHit(object, source.field, source.index));
    }
    return hits;
}

std::vector<std::unique_ptr<SearchHit>> RunLuaQuery(TQuelvarine& project, const std::string& name,
                                                    bool definitions, const LuaSymbolIndex& index,
                                                    TMutex& indexMutex) {
    // Holds the document name by value, because the index may change as soon as its mutex is
    // released.
    struct Place {
        wxString document;
        int32_t line;
    };
    std::vector<Place> places;
    {
        // The mutex covers only the copying of the places. It is released before the project is
        // read, so this function does not hold both locks at once.
        const TMutexLock locked(indexMutex);
        if (const LuaSymbolNode* node = index.FindLuaSymbol(name))
            for (const LuaOccurrence* occurrence : node->occurrences)
                if (!definitions || occurrence->isDefinition)
                    places.push_back({index.GetDocumentName(occurrence->document), occurrence->line});
    }
    std::vector<std::unique_ptr<SearchHit>> hits;
    const ProjectReadScope reading;
    for (const Place& place : places) {
        TObjectId id;
        TQelObjRef object;
        // An object that has gone since the index was built gives no hit: its name parses but
        // GetObject fails, and the branch below turns away names that start with a bracket.
        if (ParseObjectIdText(place.document, id) && project.GetObject(id, object) && object.IsSet()) {
            // The line of the occurrence travels in the hit's index.
            hits.push_back(
                MakeHit(object, id.table == TableId::Scripts ? XmlId::ScriptScript : XmlId::ActionPartString,
                        place.line));
        } else if (definitions && !place.document.IsEmpty() && place.document[0] != u'(') {
            // A required file has no object in the project, so its hit carries the module name as
            // text. Such places are listed only in a search for definitions.
            auto hit = MakeHit(TQelObjRef(), -1, place.line);
            hit->text = place.document.ToUtf8();
            hits.push_back(std::move(hit));
        }
    }
    return hits;
}

// Takes over the hit and appends it without looking for an equal one, so two hits in the same
// object become siblings.
void PublishSearchHit(SearchHit& root, std::unique_ptr<SearchHit> hit) {
    std::vector<TQelObjRef> path;
    // Climbs from the object to its topmost parent; the limit of 10000 ends the walk if the
    // parents should ever form a loop.
    for (TQelObjRef node = hit->object; node.IsSet() && path.size() < 10000; node = node.GetParent())
        path.push_back(node);
    std::reverse(path.begin(), path.end());
    // Drops a topmost object of table -1, so that a path of that object, A and B starts at A,
    // except above Actions and Languages, where it stays as a level. A path of one entry is kept,
    // since that entry is the hit's own object.
    if (path.size() >= 2 && path[0].GetId().table == -1 && path[1].GetId().table != TableId::Actions &&
        path[1].GetId().table != TableId::Languages)
        path.erase(path.begin());
    SearchHit* node = &root;
    // The last entry is the hit's own object and gets no level of its own. Writing i + 1 also
    // covers the empty path of a hit without an object, where size() - 1 would wrap around; that
    // hit goes directly below the root.
    for (size_t i = 0; i + 1 < path.size(); ++i) {
        const auto found =
            std::find_if(node->children.begin(), node->children.end(),
                         [&](const std::unique_ptr<SearchHit>& child) { return child->object == path[i]; });
        // The match may be an earlier hit on the parent object itself, which then takes this hit
        // as a child.
        if (found != node->children.end()) {
            node = found->get();
        } else {
            node->children.push_back(MakeHit(path[i], -1, -1));
            node = node->children.back().get();
        }
    }
    node->children.push_back(std::move(hit));
}
