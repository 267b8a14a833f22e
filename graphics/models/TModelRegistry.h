// TModelRegistry: the process-wide models by path, each file imported once and shared by every
// character animation that shows it.
#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "platform/wxString.h"

class TModel3D;
class TModelAnimation;
class TQelObjRef;

class TModelRegistry {
public:
    // Created on first use.
    static TModelRegistry* Get();
    // Destroys every model and the registry itself.
    static void DestroyAll();

    // The registered model of the path, else a newly loaded one; null when loading fails.
    TModel3D* Load(const wxString& path, const TQelObjRef& outfit, bool replace);
    bool Contains(const wxString& path) const;
    TModel3D* Find(const wxString& path) const;
    TModelAnimation* GetAnimation(const wxString& path, int32_t index);
    // True only when the model was set up by this call; a model whose set-up fails is removed
    // once no animation handle of it is in use.
    bool EnsureSetUp(const wxString& path);
    void Remove(const wxString& path);
    void AddUse(const wxString& path);
    void Release(const wxString& path);
    // Destroys every model that no animation handle uses.
    void ReleaseUnused();
    void ReleaseAnimation(TModelAnimation* handle);

private:
    std::map<wxString, std::unique_ptr<TModel3D>> models;
};
