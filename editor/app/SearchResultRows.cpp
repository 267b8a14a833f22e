/*
 * Turns a tree of search hits into the rows of the result tree. FillSearchResults walks the hits
 * recursively, gives a row its text, picture and colours, and puts the matching source line below
 * it where the hit has one. Rows point at copies of the hits that KeepHit stores in the context,
 * so that store must live as long as the rows. HighlightQuery derives its marks from the row's
 * colour and therefore runs after the colour is set.
 */
#include "editor/app/SearchResultRows.h"

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TTextRef.h"
#include "data/model/DataTypeCode.h"
#include "data/model/TQuelvarine.h"
#include "editor/objects/LuaSymbolIndex.h"
#include "editor/objects/SearchHit.h"
#include "files/TSprite.h"
#include "files/XmlNameTable.h"
#include "gui/editorwidgets/TreeItem.h"
#include "platform/PathFunctions.h"
#include "platform/wxFile.h"

namespace {

// Counted in bytes of UTF-8, not in characters.
constexpr size_t kShortTextBytes = 100;
constexpr int32_t kImageAction = 0;
constexpr int32_t kImageCondition = 1;
// Line rows and the message rows show the first picture.
constexpr int32_t kLineImage = 0;

// Changes ASCII letters only. Bytes of longer UTF-8 characters pass unchanged, so accented letters
// match only in the same case.
char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? char(c + 32) : c;
}

size_t FindNoCase(std::string_view text, std::string_view term, size_t from) {
    // The term's length is added to the position rather than subtracted from the text's size,
    // which would wrap round for a term longer than the text.
    for (size_t at = from; at + term.size() <= text.size(); ++at) {
        size_t i = 0;
        while (i < term.size() && LowerAscii(text[at + i]) == LowerAscii(term[i]))
            ++i;
        if (i == term.size()) return at;
    }
    return std::string_view::npos;
}

int32_t ImageOf(int32_t table) {
    if (table == TableId::Actions) return kImageAction;
    if (table == TableId::Conditions) return kImageCondition;
    return -1;
}

// The value that matched, after a blank; by the field's type.
std::string ValueSuffix(const SearchHit& hit) {
    const TQelObjRef& object = hit.object;
    switch (object.GetFieldType(hit.field)) {
    case eDataString:
        return " " + ShortenText(object.GetUtf8String(hit.field).CStr());
    // Paths read as the system writes them.
    case eDataPath:
        return " " + ToOsPath(object.GetString(hit.field));
    case eDataSpriteList: {
        TSpriteList sprites;
        object.GetSpriteList(hit.field, sprites);
        // An index outside the list leaves the switch, and the field's name is shown instead of a
        // path.
        if (hit.index >= 0 && size_t(hit.index) < sprites.size())
            return " " + ToOsPath(sprites[size_t(hit.index)].GetPath());
        break;
    }
    case eDataSprite:
        return " " + ToOsPath(object.GetSprite(hit.field).GetPath());
    default:
        break;
    }
    // A field named after its table shows the part after the table's name.
    const std::string name = GetXMLName(hit.field).ToUtf8();
    TQuelvarine* project = object.GetProject();
    const size_t tableName =
        project ? std::string(project->GetTableSingularName(object.GetId().table, false).CStr()).size() : 0;
    // Cut by length alone, without comparing the names: for a table "Scene", a field
    // "SceneBackground" gives "Background". Without a project the whole name stays, and a name no
    // longer than the table's leaves just the blank.
    return " " + (name.size() > tableName ? name.substr(tableName) : std::string());
}

int32_t ColorOf(const SearchHit& hit) {
    // Later assignments win, so the table's colour replaces the group colour even for a hit
    // without a field. -1 means no colour of its own.
    int32_t color = hit.field == -1 ? kSearchGroupColor : -1;
    const int32_t table = hit.object.GetId().table;
    if (table == TableId::Actions) color = kSearchActionColor;
    if (table == TableId::ActionParts)
        color =
            hit.object.GetBool(XmlId::ActionPartDisabled) ? kSearchDisabledPartColor : kSearchActionPartColor;
    return color;
}

// Line number `line` (from 1) of the hit's source, trimmed; false when it has fewer lines.
bool SourceLine(const SearchHit& hit, const SearchRowContext& context, std::string& out) {
    std::string source;
    // A hit with text names a module file, which is read from disk; otherwise the source is the
    // object's string field. A file that cannot be resolved or is empty ends as "no such line".
    if (!hit.text.empty()) {
        const wxString path = ResolveModuleFile(hit.text, context.projectFolder);
        if (!path.IsEmpty()) source = ReadFileToString(path.ToUtf8().c_str());
    } else {
        source = hit.object.GetUtf8String(hit.field).CStr();
    }
    if (source.empty()) return false;
    // Stored line breaks become newlines before counting, so both kinds separate lines.
    for (size_t at = source.find("<br/>"); at != std::string::npos; at = source.find("<br/>", at + 1))
        source.replace(at, 5, "\n");
    size_t start = 0;
    for (int32_t line = 1; line < hit.index; ++line) {
        start = source.find('\n', start);
        if (start == std::string::npos) return false;
        ++start;
    }
    // The last line may have no newline; find then gives npos, and the minimum turns that into the
    // end of the text.
    const size_t end = std::min(source.find('\n', start), source.size());
    const char* blanks = " \t\r\n";
    const size_t first = source.find_first_not_of(blanks, start);
    // The search for a first character can run on into a later line. That means this line is
    // blank: it exists, so the result is true with empty text.
    if (first == std::string::npos || first >= end) {
        out.clear();
        return true;
    }
    out = source.substr(first, source.find_last_not_of(blanks, end - 1) + 1 - first);
    return true;
}

TreeItem* AppendRow(TreeItem& parent, std::unique_ptr<TreeItem> row) {
    // The row leaves its unique_ptr for the parent's list of plain pointers; the pointer returned
    // is for adding rows below it.
    row->parent = &parent;
    parent.children.Edit().push_back(row.release());
    return parent.children.back();
}

std::unique_ptr<TreeItem> NewRow(const std::string& text, int32_t image, SearchHit* hit,
                                 const SearchRowContext& context) {
    auto row = std::make_unique<TreeItem>(text, image, hit);
    HighlightQuery(*row, context.query);
    return row;
}

SearchHit* KeepHit(const SearchHit& hit, const SearchRowContext& context) {
    // The children are not copied, as they get copies of their own when FillSearchResults reaches
    // them.
    auto copy = std::make_unique<SearchHit>();
    copy->object = hit.object;
    copy->field = hit.field;
    copy->index = hit.index;
    copy->text = hit.text;
    context.hits->push_back(std::move(copy));
    return context.hits->back().get();
}

// A hit on an action part that only owns its text is shown without that text row.
bool HidesOnlyText(const SearchHit& hit) {
    return hit.object.GetId().table == TableId::ActionParts && hit.children.size() == 1 &&
           hit.children.front()->object.GetId().table == TableId::Texts;
}

} // namespace

std::string ShortenText(const std::string& text) {
    if (text.size() <= kShortTextBytes) return text;
    // When byte 100 is the second byte of a character that starts at 99, the cut moves back to 99
    // and the whole character is dropped.
    size_t end = kShortTextBytes;
    // Continuation bytes (10xxxxxx) belong to the character that started before them.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return text.substr(0, end);
}

void HighlightQuery(TreeItem& row, const std::string& query) {
    std::string_view term = query;
    // The prefix belongs to the query and not to the text found: "lref:jump" marks "jump", and the
    // bare prefix leaves an empty term and marks nothing.
    if (term.size() > 4 && (term.rfind("lref:", 0) == 0 || term.rfind("ldef:", 0) == 0))
        term.remove_prefix(5);
    if (term.empty()) return;
    const int32_t color = row.textColor == kSearchGroupColor ? 0xFFFFFF : row.textColor;
    for (size_t at = FindNoCase(row.text, term, 0); at != std::string_view::npos;
         at = FindNoCase(row.text, term, at + 1))
        row.colorRanges.push_back({at, at + term.size(), uint32_t(color)});
}

void FillSearchResults(const SearchHit& parent, TreeItem& parentRow, const SearchRowContext& context) {
    TQelObjRef previous;
    std::string previousFile;
    for (const std::unique_ptr<SearchHit>& child : parent.children) {
        const SearchHit& hit = *child;
        const int32_t table = hit.object.GetId().table;
        SearchHit* kept = KeepHit(hit, context);
        std::string text = !hit.text.empty() ? hit.text : ShortenText(hit.object.GetName().CStr());
        if (table == -1 && hit.text.empty()) text = "Game";
        if (table == TableId::Texts) {
            const TextValue& entry = TTextRef(hit.object).GetLanguageEntry(GetCurrentLanguage());
            // Language -1 stands for no entry in the current language; the row then keeps the
            // object's name.
            if (entry.language != -1) text = ShortenText(entry.text.CStr());
        }
        // For the text field itself no value is added, since the row already shows that text.
        if (hit.field > 0 && hit.field != XmlId::TextTextLanguages) text += ValueSuffix(hit);
        auto row = std::make_unique<TreeItem>(text, ImageOf(table), kept);
        row->textColor = ColorOf(hit);
        HighlightQuery(*row, context.query);
        std::string line;
        // The index is a line number only for files and string fields; for a sprite list it is a
        // position in the list, so the type is checked before a line is looked up.
        if (hit.index >= 1 && (!hit.text.empty() || hit.object.GetFieldType(hit.field) == eDataString) &&
            SourceLine(hit, context, line)) {
            // Consecutive hits in one script or file become line rows of its first row.
            if (hit.object == previous && hit.text == previousFile && !parentRow.children.empty()) {
                AppendRow(*parentRow.children.back(), NewRow(ShortenText(line), kLineImage, kept, context));
                continue;
            }
            AppendRow(*row, NewRow(line, kLineImage, kept, context));
        }
        TreeItem* appended = AppendRow(parentRow, std::move(row));
        if (!HidesOnlyText(hit)) FillSearchResults(hit, *appended, context);
        previous = hit.object;
        previousFile = hit.text;
    }
}
