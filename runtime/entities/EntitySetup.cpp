// EntitySetup: polygons, transforms and shaders, behaviours.
#include "runtime/entities/EntitySetup.h"

#include <rapidjson/document.h>

#include "data/game/GameXmlIds.h"
#include "data/model/PolygonFunctions.h"
#include "platform/JsonReading.h"
#include "platform/MessageLog.h"
#include "runtime/entities/TBehaviourFactory.h"
#include "runtime/entities/TEntityRegistry.h"
#include "runtime/entities/TLoadedShaders.h"

// Turns data fields into registry components: polygons for hit tests, a local transform, a shader
// pointer, and script objects built by the installed factory. The first two functions write to the
// global registry, while the last hands its result back to the caller and stores nothing. The
// setters can be called again for an entity: components already there are updated or removed
// rather than added twice.
void SetInteractionPolygons(uint32_t entity, const TQelObjRef& object, const TPointList& points) {
    if (points.empty()) return;
    TEntityRegistry& registry = GetEntityRegistry();
    if (!registry.Has<EInteractable>(entity)) registry.Emplace<EInteractable>(entity);
    if (!registry.Has<EInteractionArea>(entity))
        registry.Emplace<EInteractionArea>(entity, {new TPolygonSet, {}});
    EInteractionArea& area = registry.Get<EInteractionArea>(entity);
    // A failed split is only logged; the bounds below are still computed from whatever the set
    // then holds.
    if (!SplitPolygons(points, *area.polygons))
        QEL_LOG(LOG_WARNING, u"Illegal polygon border for object '%s' (id: %d)", object.GetQualifiedName(3),
                object.GetId().id);
    area.bounds = GetPolygonsBounds(*area.polygons);
}

void ApplyTransformFields(const TQelObjRef& object, uint32_t entity, int32_t rotationField,
                          int32_t rotationCentreField, int32_t scaleXField, int32_t scaleYField,
                          int32_t offsetField, int32_t /*matrixIdField*/, int32_t shaderSetField,
                          TShader* shaderOverride) {
    TEntityRegistry& registry = GetEntityRegistry();
    // The scale x field decides for the whole transform: without it rotation, centre and offset
    // are not read and an existing RTransforms stays. With it, the scale y field is read without a
    // check of its own, so callers must pass both.
    if (scaleXField != -1) {
        const float rotation = rotationField != -1 ? object.GetFloat(rotationField) : 0.0f;
        const wxPoint centre =
            rotationCentreField != -1 ? object.GetPoint(rotationCentreField) : wxPoint(-1, -1);
        const float scaleX = object.GetFloat(scaleXField);
        const float scaleY = object.GetFloat(scaleYField);
        const wxPoint offset = offsetField != -1 ? object.GetPoint(offsetField) : wxPoint(0, 0);
        // An identity transform is stored as no component at all. The centre does not count:
        // offset (0, 0), rotation 0 and scales of 1 with centre (40, 20) still remove RTransforms,
        // as a centre changes nothing without rotation or scale.
        if (offset != wxPoint(0, 0) || rotation != 0.0f || scaleX != 1.0f || scaleY != 1.0f)
            registry.EmplaceOrReplace<RTransforms>(entity, {static_cast<float>(offset.x),
                                                            static_cast<float>(offset.y), scaleX, scaleY,
                                                            rotation, centre.x, centre.y});
        else
            registry.Remove<RTransforms>(entity);
    }
    // Sets count from 1, so set 3 reads index 2. A set of 1 or more takes precedence over the
    // override, even when its shader cannot be had: with 2 shaders loaded, set 3 returns here and
    // the entity keeps the shader pointer it had.
    const int32_t set = object.GetInt(shaderSetField);
    if (set >= 1) {
        const TLoadedShaders* shaders = TLoadedShaders::Get();
        if (!shaders || static_cast<size_t>(set) > shaders->GetShaderCount()) return;
        TShader* shader = shaders->GetShader(static_cast<size_t>(set) - 1);
        if (shaders->IsUsable(shader)) registry.EmplaceOrReplace<TShader*>(entity, shader);
    } else if (shaderOverride) {
        registry.EmplaceOrReplace<TShader*>(entity, shaderOverride);
    } else {
        registry.Remove<TShader*>(entity);
    }
}

// Each failed check gives null: wrong component type, unreadable JSON, no class name, no factory.
void* CreateBehaviourFromComponent(const TQelObjRef& owner, const TQelObjRef& component, uint32_t entity) {
    std::vector<TQelObjRef> links;
    component.GetLinks(XmlId::ComponentLinks, 0, links);
    wxString text = component.GetString(XmlId::ComponentData);
    // Settings may be written with single quotes, which JSON does not accept, so every one becomes
    // a double quote before parsing.
    text.Replace(u"'", u"\"", true);
    const std::string json = text.ToUtf8();
    rapidjson::Document document;
    // The type is tested first, so the data of other component types is never parsed.
    if (component.GetInt(XmlId::ComponentType) != kBehaviourComponentType ||
        !ReadJson(document, json, u"component's settings"))
        return nullptr;
    if (!document.IsObject()) return nullptr;
    const auto className = document.FindMember("sh");
    if (className == document.MemberEnd() || !className->value.IsString()) return nullptr;
    TBehaviourFactory* factory = TBehaviourFactory::Get();
    if (!factory) return nullptr;
    // The factory gets the converted JSON text, not the parsed document, which ends with this
    // function.
    return factory->CreateBehaviour(
        std::string(className->value.GetString(), className->value.GetStringLength()), owner, entity, json,
        links);
}
