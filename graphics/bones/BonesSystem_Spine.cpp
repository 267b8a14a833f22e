// Loading, instances, time and queries of the skeleton system. Drawing and bounds are in
// BonesSystem_SpineDrawing.cpp.
#include "graphics/bones/BonesSystem_Spine.h"

#include <algorithm>
#include <cstring>

#include "files/GameFileAccess.h"
#include "files/TMemoryFile.h"
#include "files/TSprite.h"
#include "graphics/bones/BonesPicture.h"
#include "platform/ContainerMode.h"
#include "platform/MessageLog.h"
#include "platform/PathFunctions.h"

namespace {

// A packed skeleton member holds its JSON, one byte 0x01 and its atlas.
void SplitPackedSkeleton(const char*& text, size_t& length, const char*& atlas, size_t& atlasLength) {
    // The first 0x01 ends the JSON. In 10 bytes with the mark at 6, the JSON keeps 6 bytes and the
    // atlas gets the 3 bytes from offset 7. Both parts point into the caller's buffer, which must
    // outlive the parsing.
    const void* mark = length ? std::memchr(text, 0x01, length) : nullptr;
    if (!mark) return;
    const size_t at = size_t(static_cast<const char*>(mark) - text);
    atlas = text + at + 1;
    atlasLength = length - at - 1;
    length = at;
}

wxString Utf8ToWide(const std::string& text) {
    return Utf8CStringToWxString(text.c_str());
}

} // namespace

BonesSystem_Spine::BonesSystem_Spine() : loader(std::make_unique<VAttachmentLoader>()) {}

BonesSystem_Spine::~BonesSystem_Spine() = default;

void BonesSystem_Spine::LoadFromMemory(const wxString& name, const wxString& directory, const char* skeleton,
                                       size_t length, const char* atlas, size_t atlasLength) {
    // The directory must be set before the skeleton is read, since both the atlas and the page
    // pictures take their paths from it.
    loader->SetDirectory(directory);
    fileNames.push_back(name);
    loadingName = name;
    if (IsContainerMode() && !atlas) SplitPackedSkeleton(skeleton, length, atlas, atlasLength);
    // LoadSkeletonData returns no result, so a longer skeleton list is the sign of success. The -1
    // for a failure keeps fileSkeletons in step with fileNames.
    const size_t before = skeletons.size();
    LoadSkeletonData(skeleton, length, atlas, atlasLength);
    fileSkeletons.push_back(skeletons.size() > before ? int32_t(before) : -1);
    EndLoad();
}

void BonesSystem_Spine::LoadFromFiles(const std::vector<wxString>& files) {
    fileNames = files;
    fileSkeletons.clear();
    for (wxString& name : fileNames) {
        std::replace(name.begin(), name.end(), u'\\', u'/');
        wxString native = name;
        MakeNativePath(native);
        loader->SetDirectory(ExtractDirectory(native));
        loadingName = name;
        TMemoryFile file;
        if (!TMemoryFile::Load(file, native)) {
            QEL_LOG(LOG_ERROR, u"spine: missing file %s", name);
            // A missing file still gets its entry, so the files after it keep matching positions,
            // and loading goes on with them.
            fileSkeletons.push_back(-1);
            continue;
        }
        const char* text = reinterpret_cast<const char*>(file.GetData());
        size_t length = size_t(file.GetLength());
        const char* atlas = nullptr;
        size_t atlasLength = 0;
        // Declared outside the branch because the atlas pointer refers to its contents until
        // LoadSkeletonData has run.
        TMemoryFile atlasFile;
        if (IsContainerMode()) {
            SplitPackedSkeleton(text, length, atlas, atlasLength);
        } else {
            wxString atlasPath = native;
            SetFileExtension(atlasPath, u"atlas");
            if (GameFileExists(atlasPath) && TMemoryFile::Load(atlasFile, atlasPath)) {
                atlas = reinterpret_cast<const char*>(atlasFile.GetData());
                atlasLength = size_t(atlasFile.GetLength());
            }
        }
        const size_t before = skeletons.size();
        LoadSkeletonData(text, length, atlas, atlasLength);
        fileSkeletons.push_back(skeletons.size() > before ? int32_t(before) : -1);
    }
    EndLoad();
}

// Runs after the last file of a load. It cuts the names to the form StartFileAnimation compares
// with, and makes the first skeleton that loaded the current one. It also sets stateDataBase,
// which StartSkeletonAnimation dereferences, so no instance may start before this has run. When no
// skeleton has loaded, current stays null and the queries return empty results.
void BonesSystem_Spine::EndLoad() {
    CutFileNames();
    if (!skeletons.empty()) {
        current = skeletons.front().get();
        stateDataBase = sources.front().data.get();
    }
    // World y grows downwards, as on the screen.
    spine::Bone::setYDown(true);
    // The vertex computations write into this buffer without growing it, so drawing and bounds
    // must both refuse meshes above the same limit.
    worldVertices.assign(size_t(kWorldVertexLimit), 0.0f);
}

void BonesSystem_Spine::ReportReadError(const std::string& error) const {
    QEL_LOG(LOG_ERROR, u"Error: %s\n", loadingName + u": " + Utf8ToWide(error));
}

// Gives each page a picture record as its renderer object, together with the function that
// disposes of it. Only the path is set here; DrawablePicture asks for the texture when a slot is
// first drawn.
void BonesSystem_Spine::InstallPagePictures(spine::Atlas& atlas) {
    for (const auto& page : atlas.getPages()) {
        auto* record = new BonesPicture(TSprite(loader->PicturePath(page->name)));
        record->picture.SetUntrimmed(true);
        page->setRendererObject(record, DisposeBonesPicture);
    }
}

// Adds one source and one skeleton, or reports the error and adds neither; the callers tell the
// two apart by the list's size. EndLoad is left to them, since several files may be read in a row.
void BonesSystem_Spine::LoadSkeletonData(const char* skeleton, size_t length, const char* atlasText,
                                         size_t atlasLength) {
    std::unique_ptr<spine::Atlas> atlas;
    std::unique_ptr<spine::SkeletonJson> reader;
    // With an atlas the reader finds its images in the atlas regions; without one it asks the
    // loader for each attachment.
    if (atlasText) {
        atlas = std::make_unique<spine::Atlas>(atlasText, atlasLength, loader->GetDirectory().ToUtf8());
        if (!atlas->isValid()) {
            ReportReadError(atlas->getError());
            return;
        }
        reader = std::make_unique<spine::SkeletonJson>(*atlas);
        atlasMode = true;
        InstallPagePictures(*atlas);
    } else {
        reader = std::make_unique<spine::SkeletonJson>(*loader);
        atlasMode = false;
    }
    reader->setScale(1.0f);
    std::unique_ptr<spine::SkeletonData> data = reader->readSkeletonData(skeleton ? skeleton : "", length);
    if (!data) {
        ReportReadError(reader->getError());
        return;
    }
    reader.reset();
    auto built = std::make_unique<spine::Skeleton>(*data);
    // The skin has to be chosen before the setup pose, which looks up the slots' attachments
    // through it.
    if (!built->getSkin() && !data->skins.empty()) built->setSkin(data->skins.front().get());
    built->setToSetupPose();
    built->x = 0;
    built->y = 0;
    OnSkeletonBuilt(*built);
    // Both lists grow together, so one index names a skeleton and the data it was built from. The
    // skeleton refers to that data, whose address does not change when the unique_ptr moves.
    sources.push_back({std::move(atlas), std::move(data)});
    skeletons.push_back(std::move(built));
}

int32_t BonesSystem_Spine::StartSkeletonAnimation(int32_t skeleton, int32_t animation, bool loop) {
    if (skeleton < 0 || skeleton >= int32_t(skeletons.size())) {
        QEL_LOG(LOG_ERROR, u"Id %d is not in container", skeleton);
        return -1;
    }
    current = skeletons[size_t(skeleton)].get();
    const auto& animations = current->getData().animations;
    if (animation < 0 || animation >= int32_t(animations.size())) {
        QEL_LOG(LOG_ERROR, u"Animation %d is not in spine file", animation);
        return -1;
    }
    // Takes the lowest free slot. Flags of false, true, false give instance 1. With none free the
    // search ends at the size, so two busy slots give instance 2, the index of the entries added
    // below. The five tables must grow together, because one number indexes them all.
    const auto freeSlot = std::find(freeFlags.begin(), freeFlags.end(), true);
    const size_t instance = size_t(freeSlot - freeFlags.begin());
    if (freeSlot == freeFlags.end()) {
        stateData.push_back(std::make_unique<spine::AnimationStateData>(*stateDataBase));
        states.push_back(std::make_unique<spine::AnimationState>(*stateData.back()));
        instanceTimes.push_back(0.0f);
        freeFlags.push_back(false);
        instanceSkeletons.push_back(skeleton);
    }
    current->setToSetupPose();
    // Track 0 is the one GetInstanceDuration reads. In a reused slot this takes the place of the
    // animation that the freed instance left there.
    states[instance]->setAnimation(0, *animations[size_t(animation)], loop);
    instanceTimes[instance] = 0.0f;
    instanceSkeletons[instance] = skeleton;
    freeFlags[instance] = false;
    return int32_t(instance);
}

int32_t BonesSystem_Spine::StartAnimation(const std::string& name, bool loop) {
    if (!current) return -1;
    const auto& animations = current->getData().animations;
    for (size_t j = 0; j < animations.size(); ++j)
        if (animations[j]->getName() == name) return StartSkeletonAnimation(0, int32_t(j), loop);
    return -1;
}

int32_t BonesSystem_Spine::StartFileAnimation(const std::string& file, const std::string& name, bool loop) {
    // Only the part from '#' on is removed, so the slashes must already match those of the stored
    // name.
    const wxString wanted = Utf8ToWide(file.substr(0, file.find('#')));
    const auto found = std::find(fileNames.begin(), fileNames.end(), wanted);
    const size_t position = size_t(found - fileNames.begin());
    // An unknown file yields the position after the last name, which the size test turns into -1,
    // the same result as for a file that failed to load.
    const int32_t skeleton = position < fileSkeletons.size() ? fileSkeletons[position] : -1;
    if (skeleton < 0) {
        QEL_LOG(LOG_ERROR, u"File %s is not in container", Utf8ToWide(file));
        return -1;
    }
    const auto& animations = skeletons[size_t(skeleton)]->getData().animations;
    for (size_t j = 0; j < animations.size(); ++j)
        if (animations[j]->getName() == name) return StartSkeletonAnimation(skeleton, int32_t(j), loop);
    QEL_LOG(LOG_ERROR, u"Animation %s is not in spine file", Utf8ToWide(name));
    return -1;
}

bool BonesSystem_Spine::SelectInstance(int32_t instance) {
    if (!IsValidInstance(instance)) return false;
    // Instances started on the same skeleton share it, so current tells which skeleton is in use
    // but not whose pose it holds; lastAppliedInstance keeps track of that. An invalid instance
    // leaves current as it was.
    current = skeletons[size_t(instanceSkeletons[size_t(instance)])].get();
    return true;
}

void BonesSystem_Spine::SetInstanceTime(int32_t instance, float time, bool reset) {
    if (!SelectInstance(instance)) return;
    // Without the setup pose, bones and slots that this animation has no keys for would keep the
    // values left by the other instance.
    if (instance != lastAppliedInstance || reset) {
        current->setToSetupPose();
        lastAppliedInstance = instance;
    }
    const size_t i = size_t(instance);
    // The state takes elapsed time, not a position: going from 1.0 to 1.25 passes 0.25 at a time
    // scale of 1. The stored time must therefore be overwritten only after the difference is
    // taken.
    states[i]->update((time - instanceTimes[i]) * timeScale);
    instanceTimes[i] = time;
    states[i]->apply(*current);
}

void BonesSystem_Spine::ApplyInstanceTime(int32_t instance, float time) {
    if (!SelectInstance(instance)) return;
    const size_t i = size_t(instance);
    // The full time is the step on a switch of instance, the difference otherwise. With 1.0
    // stored, a call for 1.25 advances the state by 1.25 after a switch and by 0.25 without one.
    float step = time;
    if (instance == lastAppliedInstance) {
        step = time - instanceTimes[i];
    } else {
        current->setToSetupPose();
        lastAppliedInstance = instance;
    }
    instanceTimes[i] = time;
    states[i]->update(step * timeScale);
    states[i]->apply(*current);
}

void BonesSystem_Spine::MixInstance(int32_t instance, float time) {
    if (!IsValidInstance(instance)) return;
    const size_t i = size_t(instance);
    // The base pose must already be on this skeleton, put there by SetInstanceTime or
    // ApplyInstanceTime. No setup pose is applied here, as it would wipe out that base, and
    // lastAppliedInstance stays with the base instance so that its next step does not count as a
    // switch.
    if (skeletons[size_t(instanceSkeletons[i])].get() != current) {
        QEL_LOG(LOG_ERROR, u"Cannot mix in spine animation because it's not the same skeleton");
        return;
    }
    states[i]->update((time - instanceTimes[i]) * timeScale);
    instanceTimes[i] = time;
    states[i]->apply(*current);
}

float BonesSystem_Spine::GetInstanceDuration(int32_t instance) {
    constexpr float kShortest = 0.001f;
    if (!IsValidInstance(instance)) return kShortest;
    const spine::TrackEntry* entry = states[size_t(instance)]->getCurrent(0);
    if (!entry) return kShortest;
    // An animation of 1.5 s gives 1.498 s; one of 0.0025 s would leave 0.0005 s and is raised to
    // 0.001 s. Invalid instances and empty tracks give the same minimum, so the result is always
    // above zero.
    const float duration = entry->getAnimation().getDuration() - 0.002f;
    return duration > kShortest ? duration : kShortest;
}

float BonesSystem_Spine::GetAnimationDuration(int32_t animation) {
    if (!current) return 0.0f;
    // The index counts within the current skeleton, so the answer can change once an instance of
    // another skeleton is selected.
    const auto& animations = current->getData().animations;
    if (animation < 0 || animation >= int32_t(animations.size())) return 0.0f;
    return animations[size_t(animation)]->getDuration();
}

std::vector<std::pair<int32_t, std::string>> BonesSystem_Spine::GetAnimationList() {
    std::vector<std::pair<int32_t, std::string>> list;
    if (!current) return list;
    for (size_t s = 0; s < skeletons.size(); ++s) {
        const auto& animations = skeletons[s]->getData().animations;
        // Animation 2 of skeleton 1 gets the id 1002. Ids stay unique as long as no skeleton has
        // more than 1000 animations.
        for (size_t j = 0; j < animations.size(); ++j)
            list.emplace_back(int32_t(s * 1000 + j), animations[j]->getName());
    }
    return list;
}

std::vector<std::string> BonesSystem_Spine::GetAnimationNames(int32_t skeleton) {
    std::vector<std::string> names;
    if (skeleton < 0 || skeleton >= int32_t(skeletons.size())) return names;
    for (const auto& animation : skeletons[size_t(skeleton)]->getData().animations)
        names.push_back(animation->getName());
    return names;
}

void BonesSystem_Spine::SetSkin(const std::string& name) {
    // Acts on the current skeleton, so start or pose an instance of the wanted one first. Other
    // instances on that skeleton see the new skin too.
    if (current) current->setSkin(name);
}

void BonesSystem_Spine::SetAttachment(const std::string& slot, const std::string& attachment) {
    // The change lasts until the next setup pose, for example at a start or a switch of instance,
    // which puts the slot's own attachment back.
    if (current) current->setAttachment(slot, attachment);
}

spine::Skeleton* BonesSystem_Spine::GetInstanceSkeleton(int32_t instance) const {
    // Unlike SelectInstance, this leaves current alone, so placing or scaling an instance does not
    // change which skeleton the next query uses.
    return IsValidInstance(instance) ? skeletons[size_t(instanceSkeletons[size_t(instance)])].get() : nullptr;
}

void BonesSystem_Spine::SetPosition(int32_t instance, float x, float y) {
    if (spine::Skeleton* skeleton = GetInstanceSkeleton(instance)) {
        // The position belongs to the skeleton, so it moves every instance that shares it.
        skeleton->x = x;
        skeleton->y = y;
    }
}

void BonesSystem_Spine::SetScale(int32_t instance, float scaleX, float scaleY) {
    spine::Skeleton* skeleton = GetInstanceSkeleton(instance);
    // The scale sits on the root bone, and the setup pose resets it. Set it after posing and
    // before Draw or GetBounds, which work out the world transform from it. A skeleton without
    // bones is skipped.
    if (spine::Bone* root = skeleton ? skeleton->getRootBone() : nullptr) {
        root->scaleX = scaleX;
        root->scaleY = scaleY;
    }
}
