// Rescaling the build's project to a target size.
#include "editor/build/RescaleProject.h"

#include <cmath>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/model/DataTypeCode.h"
#include "data/model/TDataGroup.h"
#include "data/model/TQelObjRef.h"
#include "data/model/TQuelvarine.h"
#include "data/model/ValueOperations.h"
#include "editor/build/BuildProgress.h"
#include "files/TSprite.h"
#include "platform/TRect.h"

namespace {

// An int field that is scaled by the horizontal factor. With keepMinusOne a value of -1 is left
// alone, as scaling could turn it into another number: -1 at 0.5 is cut to 0.
struct ScaledIntField {
    int32_t field;
    bool keepMinusOne;
};

constexpr ScaledIntField kHorizontalInts[] = {
    {XmlId::FontLetterSpacing, false},     {XmlId::OutfitCharacterSpeed, false},
    {XmlId::VerticalLetterSpacing, false}, {XmlId::FontSpaceWidth, false},
    {XmlId::FontLineWidth, false},         {XmlId::ObjectCenter, true}};
constexpr int32_t kHorizontalFloats[] = {XmlId::FontSize, XmlId::FontBorderSize};
// For these commands ActionPartInt is scaled horizontally and ActionPartAltInt vertically;
// kHorizontalCommand has only its ActionPartInt scaled.
constexpr int32_t kBothAxesCommands[] = {47, 49, 71, 96, 132, 152, 155, 159};
constexpr int32_t kHorizontalCommand = 82;

// The cast cuts toward zero and does not round: 15 at 1.5 gives 22, and -15 gives -22.
int32_t Scaled(int32_t value, float factor) {
    return int32_t(float(value) * factor);
}

wxPoint ScaledPoint(const wxPoint& point, float horizontal, float vertical) {
    return wxPoint(Scaled(point.x, horizontal), Scaled(point.y, vertical));
}

// Right and bottom edges are inclusive; they are scaled as edges, not as sizes.
TRect ScaledRect(const TRect& rect, float horizontal, float vertical) {
    // With x 10 and width 20 at a factor of 0.5, the edges 10 and 29 become 5 and 14, so the new
    // width is 14 - 5 + 1 = 10.
    const int32_t left = Scaled(rect.x, horizontal);
    const int32_t top = Scaled(rect.y, vertical);
    const int32_t right = Scaled(rect.x + rect.width - 1, horizontal);
    const int32_t bottom = Scaled(rect.y + rect.height - 1, vertical);
    return TRect(left, top, right - left + 1, bottom - top + 1);
}

bool IsUnsetRect(const TRect& rect) {
    return rect.x == -1 && rect.y == -1 && rect.width == -1 && rect.height == -1;
}

// A position of (-1, -1) is kept as a marker. Only the position is changed here, not the sprite's
// other data.
void RescaleSprite(TSprite& sprite, float horizontal, float vertical) {
    const wxPoint position = sprite.GetPosition();
    if (position.x == -1 && position.y == -1) return;
    sprite.SetPosition(ScaledPoint(position, horizontal, vertical));
}

bool IsBothAxesCommand(int32_t command) {
    for (int32_t candidate : kBothAxesCommands)
        if (candidate == command) return true;
    return false;
}

} // namespace

// Changes one object in two steps: listed number fields by their id, then the group's declared
// fields by their type. The type test before each access lets the same lists run over objects of
// different tables, as a field of another type is passed over. Ints and floats have no case in the
// switch, so a listed field is not scaled twice. A second call on the same object would scale it
// again.
void RescaleObject(const TDataGroup& group, const TQelObjRef& object, float horizontal, float vertical) {
    for (const ScaledIntField& scaled : kHorizontalInts) {
        if (object.GetFieldType(scaled.field) != eDataInt) continue;
        const int32_t value = object.GetInt(scaled.field);
        if (!(scaled.keepMinusOne && value == -1)) object.SetInt(scaled.field, Scaled(value, horizontal), 0);
    }
    for (int32_t field : kHorizontalFloats)
        if (object.GetFieldType(field) == eDataFloat)
            object.SetFloat(field, object.GetFloat(field) * horizontal, 0);
    for (const FieldDescriptor& descriptor : group.GetFields()) {
        const int32_t field = descriptor.GetId();
        switch (object.GetFieldType(field)) {
        case eDataSprite: {
            // The sprite is changed in a local variable and then stored back through SetSprite;
            // the list cases below do likewise.
            TSprite sprite = object.GetSprite(field);
            RescaleSprite(sprite, horizontal, vertical);
            object.SetSprite(field, sprite, 0);
            break;
        }
        case eDataSpriteList: {
            TSpriteList sprites;
            object.GetSpriteList(field, sprites);
            for (TSprite& sprite : sprites)
                RescaleSprite(sprite, horizontal, vertical);
            object.SetSpriteList(field, sprites, 0);
            break;
        }
        case eDataPoint: {
            const wxPoint point = object.GetPoint(field);
            if (!(point.x == -1 && point.y == -1))
                object.SetPoint(field, ScaledPoint(point, horizontal, vertical), 0);
            break;
        }
        case eDataPointList: {
            TPointList points;
            object.GetPointList(field, points);
            // A list point is judged by x alone: with -10000 or -1 there it is kept whatever its
            // y, while the single point above needs both parts to be -1.
            for (wxPoint& point : points)
                if (point.x != -10000 && point.x != -1) point = ScaledPoint(point, horizontal, vertical);
            object.SetPointList(field, points, 0);
            break;
        }
        case eDataRect: {
            const TRect rect = object.GetRect(field);
            // A width of -1, 0 or 1 leaves the whole rectangle alone, its position included.
            if (!IsUnsetRect(rect) && rect.width != -1 && rect.width != 0 && rect.width != 1)
                object.SetRect(field, ScaledRect(rect, horizontal, vertical), 0);
            break;
        }
        case eDataRectList: {
            TRectList rects;
            object.GetRectList(field, rects);
            for (TRect& rect : rects)
                if (!IsUnsetRect(rect)) rect = ScaledRect(rect, horizontal, vertical);
            object.SetRectList(field, rects, 0);
            break;
        }
        default:
            break;
        }
    }
}

// Works out the two ratios, then scales the objects table by table and after them the numbers of
// certain action parts. The project is changed as the loops go, so a cancelled run leaves it
// partly scaled, and the caller learns of this from the cancelled flag.
RescaleResult RescaleProject(TQuelvarine& game, const wxPoint& target) {
    RescaleResult result;
    if (target.x == -1 && target.y == -1) return result;
    const wxPoint size = game.GetGameObject().GetPoint(XmlId::GameWindowResolution);
    // A game without a size has no ratio to scale by.
    if (size.x == 0 || size.y == 0) {
        PostBuildStatus(wxString::Format(u"The game's resolution %dx%d cannot be rescaled.", size.x, size.y));
        return result;
    }
    // From 800x600 to 1200x600 the factors are 1.5 and 1.0, so the two axes may stretch
    // differently.
    result.horizontal = float(target.x) / float(size.x);
    result.vertical = float(target.y) / float(size.y);
    // Comparing floats exactly is enough here, as a nonzero value divided by itself gives exactly
    // 1.
    if (result.horizontal == 1.0f && result.vertical == 1.0f) return result;

    PostBuildStatus(u"#ProgressRatio");
    PostBuildProgress(10);
    PostBuildStepCount(TableId::kGameTableCount);
    for (int32_t table = 0; table < TableId::kGameTableCount; ++table) {
        PostBuildStep(table);
        const TDataGroup* group = game.GetDataGroup(table);
        std::vector<TQelObjRef> objects;
        game.GetObjects(table, objects, false);
        for (const TQelObjRef& object : objects) {
            // Objects of a table without a data group are not scaled, but a cancel request is
            // still noticed.
            if (group) RescaleObject(*group, object, result.horizontal, result.vertical);
            if (IsBuildCancelRequested()) {
                PostBuildCancelled();
                result.cancelled = true;
                return result;
            }
        }
    }
    // Whether an action part's numbers are distances depends on its command, which RescaleObject
    // does not look at, so this pass selects the parts by command.
    std::vector<TQelObjRef> parts;
    game.GetObjects(TableId::ActionParts, parts, false);
    PostBuildStatus(u"#ProgressRatioActionParts");
    PostBuildProgress(15);
    PostBuildStepCount(int32_t(parts.size()));
    for (size_t i = 0; i < parts.size(); ++i) {
        PostBuildStep(int32_t(i));
        const TQelObjRef& part = parts[i];
        const int32_t command = part.GetInt(XmlId::ActionPartCommand);
        if (IsBothAxesCommand(command)) {
            part.SetInt(XmlId::ActionPartInt, Scaled(part.GetInt(XmlId::ActionPartInt), result.horizontal),
                        0);
            part.SetInt(XmlId::ActionPartAltInt,
                        Scaled(part.GetInt(XmlId::ActionPartAltInt), result.vertical), 0);
        } else if (command == kHorizontalCommand) {
            part.SetInt(XmlId::ActionPartInt, Scaled(part.GetInt(XmlId::ActionPartInt), result.horizontal),
                        0);
        }
        if (IsBuildCancelRequested()) {
            PostBuildCancelled();
            result.cancelled = true;
            return result;
        }
    }
    return result;
}
