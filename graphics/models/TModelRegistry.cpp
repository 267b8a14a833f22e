// TModelRegistry: models by path and their lifetimes.
#include "graphics/models/TModelRegistry.h"

#include "graphics/models/TModel3D.h"
#include "graphics/models/TModelAnimation.h"

namespace {

std::unique_ptr<TModelRegistry>& ModelRegistryInstance() {
    static std::unique_ptr<TModelRegistry> registry;
    return registry;
}

} // namespace

TModelRegistry* TModelRegistry::Get() {
    auto& registry = ModelRegistryInstance();
    if (!registry) registry = std::make_unique<TModelRegistry>();
    return registry.get();
}

void TModelRegistry::DestroyAll() {
    ModelRegistryInstance().reset();
}

TModel3D* TModelRegistry::Load(const wxString& path, const TQelObjRef& outfit, bool replace) {
    if (replace) Remove(path);
    if (TModel3D* model = Find(path)) return model;
    auto model = std::make_unique<TModel3D>();
    if (!model->Load(path, outfit)) return nullptr;
    return (models[path] = std::move(model)).get();
}

bool TModelRegistry::Contains(const wxString& path) const {
    return models.count(path) != 0;
}

TModel3D* TModelRegistry::Find(const wxString& path) const {
    const auto found = models.find(path);
    return found == models.end() ? nullptr : found->second.get();
}

TModelAnimation* TModelRegistry::GetAnimation(const wxString& path, int32_t index) {
    TModel3D* model = Find(path);
    return model ? model->GetAnimation(index) : nullptr;
}

bool TModelRegistry::EnsureSetUp(const wxString& path) {
    TModel3D* model = Find(path);
    if (!model || model->IsSetUp()) return false;
    if (model->SetUp()) return true;
    // Handles of a model in use stay valid; such a model stays registered and draws nothing.
    if (model->GetUseCount() <= 0) Remove(path);
    return false;
}

void TModelRegistry::Remove(const wxString& path) {
    models.erase(path);
}

void TModelRegistry::AddUse(const wxString& path) {
    if (TModel3D* model = Find(path)) model->AddUse();
}

void TModelRegistry::Release(const wxString& path) {
    TModel3D* model = Find(path);
    if (model && model->ReleaseUse() == 0) Remove(path);
}

// A model counts one use per animation handle taken from it; one in use must stay, since its
// handles are still held.
void TModelRegistry::ReleaseUnused() {
    std::erase_if(models, [](const auto& entry) { return entry.second->GetUseCount() <= 0; });
}

void TModelRegistry::ReleaseAnimation(TModelAnimation* handle) {
    if (handle && handle->GetModel()) handle->GetModel()->ReleaseAnimation(handle);
}
