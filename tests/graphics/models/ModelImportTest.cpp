// Import and set-up of 3D models on a recording device: the registry shares each file, meshes
// become 72-byte vertices with four bone influences, damaged files fail with Assimp's reason,
// and the counts of real models equal what the assimp tool reports.
#include <gtest/gtest.h>

#include <assimp/scene.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "graphics/models/ModelTexturePaths.h"
#include "graphics/models/TModel3D.h"
#include "graphics/models/TModelRegistry.h"
#include "platform/MessageLog.h"
#include "tests/graphics/models/ModelFixtures.h"
#include "tests/graphics/render/RecordingDevice.h"
#include "tests/platform/TempFolder.h"

namespace {

// Mirrors the vertex buffer byte for byte: 16 + 12 + 4 + 8 + 16 + 16 = 72. Each member is aligned
// to 4 bytes or less, so there is no padding, and the order must not change. Bone numbers are
// stored as floats, like the weights.
struct ImportVertex {
    float position[4];
    float normal[3];
    uint8_t colour[4];
    float uv[2];
    float bones[4];
    float weights[4];
};
// Catches a change of the vertex size at compile time; a mere reordering of members would still
// pass.
static_assert(sizeof(ImportVertex) == TModel3D::kVertexBytes);

// The cast holds just for buffers made by the recording device, which keeps the uploaded bytes in
// memory. The bytes are copied out instead of being read in place through another type.
std::vector<ImportVertex> VerticesOf(const TModel3D::Mesh& mesh) {
    const auto& bytes = static_cast<RecBuffer*>(mesh.vertexBuffer.get())->bytes;
    std::vector<ImportVertex> vertices(bytes.size() / sizeof(ImportVertex));
    std::memcpy(vertices.data(), bytes.data(), vertices.size() * sizeof(ImportVertex));
    return vertices;
}

// "Meshes: 1" and the like from the assimp tool's summary of the file.
std::map<std::string, int> AssimpInfo(const std::string& file) {
    std::map<std::string, int> counts;
    FILE* pipe = popen(("assimp info '" + file + "' 2>/dev/null").c_str(), "r");
    // No pipe gives an empty map, and so does a missing tool, since the shell still starts and
    // prints nothing to read. The caller must check for empty before comparing counts.
    if (!pipe) return counts;
    char line[512];
    while (std::fgets(line, sizeof line, pipe)) {
        char key[64];
        int value = 0;
        // Both parts must match, so headings and lines without a number are passed over. The limit
        // of 63 leaves room in key for the closing zero.
        if (std::sscanf(line, "%63[A-Za-z ]: %d", key, &value) == 2) {
            std::string k(key);
            // The pattern takes spaces into the key, so "Animation Channels : 3" would first give
            // a key with a space at its end.
            while (!k.empty() && k.back() == ' ')
                k.pop_back();
            counts[k] = value;
        }
    }
    pclose(pipe);
    return counts;
}

class ModelImportTest : public ::testing::Test {
protected:
    void SetUp() override { SetLogLevel(2); }
    // The models hold buffers of this fixture's device, so they are destroyed while it is still
    // the installed one.
    void TearDown() override {
        TModelRegistry::DestroyAll();
        SetGraphicsSubSystem(previous);
    }
    TModel3D* LoadSetUp(const wxString& path) {
        TModel3D* model = TModelRegistry::Get()->Load(path, TQelObjRef(), false);
        if (model && !model->IsSetUp()) TModelRegistry::Get()->EnsureSetUp(path);
        // Looks the model up again instead of returning the pointer from Load: a failed set-up
        // removes the model from the registry, and the old pointer would then be left dangling.
        return TModelRegistry::Get()->Find(path);
    }

    // The device installs itself; the one before it comes back after the test.
    TGraphicsSubSystem* previous = GetGraphicsSubSystem();
    // Declared after previous, whose initialiser has to run before this device installs itself.
    RecordingDevice device;
};

TEST_F(ModelImportTest, RegistryImportsEachFileOnceAndReplacesOnRequest) {
    const wxString path = ModelFixture("two_bones.gltf");
    TModelRegistry& registry = *TModelRegistry::Get();
    TModel3D* first = registry.Load(path, TQelObjRef(), false);
    ASSERT_NE(first, nullptr);
    // With the last argument false, a file that is already registered gives back the same model
    // without reading it again.
    EXPECT_EQ(registry.Load(path, TQelObjRef(), false), first);
    EXPECT_TRUE(registry.Contains(path));
    EXPECT_FALSE(registry.Contains(path + u"x"));
    EXPECT_TRUE(registry.EnsureSetUp(path));
    EXPECT_FALSE(registry.EnsureSetUp(path)) << "a second set-up does nothing";
    // Unlike EnsureSetUp, which reports whether it did the work, the model's own SetUp returns
    // true when it is already done.
    EXPECT_TRUE(first->SetUp());
    TModel3D* replaced = registry.Load(path, TQelObjRef(), true);
    ASSERT_NE(replaced, nullptr);
    // The missing set-up is what shows a new import. Comparing addresses would prove little,
    // because a new object can receive the memory of the old one. From the replacement on, first
    // must not be used.
    EXPECT_FALSE(replaced->IsSetUp());
}

TEST_F(ModelImportTest, UnreadableFilesRegisterNothingAndLogAssimpsReason) {
    TempFolder folder;
    // Two ways to fail: JSON that stops in the middle, and a well-formed Wavefront file with
    // points and a line but no face to draw.
    const std::string broken = folder.Os("broken.gltf"), empty = folder.Os("points.obj");
    WriteBytes(broken, "{ \"asset\": ");
    WriteBytes(empty, "v 0 0 0\nv 1 0 0\np 1\nl 1 2\n");
    for (const std::string& file : {broken, empty}) {
        // A fresh capture for each file, so the messages counted below belong to this file alone.
        LogFileCapture log;
        const wxString path = Utf8ToWxString(file);
        EXPECT_EQ(TModelRegistry::Get()->Load(path, TQelObjRef(), false), nullptr) << file;
        EXPECT_FALSE(TModelRegistry::Get()->Contains(path));
        EXPECT_TRUE(log.Contains("Error loading model \"" + file + "\" \"")) << log.Text();
        // A second attempt reads the file again.
        EXPECT_EQ(TModelRegistry::Get()->Load(path, TQelObjRef(), false), nullptr);
        const std::string text = log.Text();
        // Searching again from one past the first hit finds a second message, which shows that a
        // failure is not remembered and the file is tried anew.
        EXPECT_NE(text.find("Error loading model", text.find("Error loading model") + 1), std::string::npos);
    }
    EXPECT_EQ(TModelRegistry::Get()->Load(Utf8ToWxString(folder.Os("missing.gltf")), TQelObjRef(), false),
              nullptr);
}

TEST_F(ModelImportTest, VerticesCarryPositionNormalColourAndTheirBones) {
    TModel3D* model = LoadSetUp(ModelFixture("two_bones.gltf"));
    ASSERT_NE(model, nullptr);
    ASSERT_EQ(model->GetMeshes().size(), 1u);
    const TModel3D::Mesh& mesh = *model->GetMeshes()[0];
    // Two boxes of 8 shared corners and 12 triangles each make 16 vertices and 24 faces.
    EXPECT_EQ(mesh.vertexCount, 16);
    EXPECT_EQ(mesh.faceCount, 24);
    EXPECT_EQ(mesh.boneCount, 2);
    // Each triangle takes 12 bytes, three indices of four bytes, so the buffer holds 288.
    EXPECT_EQ(static_cast<RecBuffer*>(mesh.indexBuffer.get())->bytes.size(), 24u * 12);
    const std::vector<ImportVertex> vertices = VerticesOf(mesh);
    ASSERT_EQ(vertices.size(), 16u);
    for (size_t v = 0; v < vertices.size(); ++v) {
        const ImportVertex& vertex = vertices[v];
        EXPECT_EQ(vertex.position[3], 1.0f);
        // The mesh keeps its own copy of the positions with four floats a vertex, hence v * 4; it
        // has to stay in step with the buffer.
        EXPECT_EQ(vertex.position[0], mesh.positions[v * 4]);
        EXPECT_NEAR(vertex.normal[0] * vertex.normal[0] + vertex.normal[1] * vertex.normal[1] +
                        vertex.normal[2] * vertex.normal[2],
                    1.0f, 1e-4f);
        // The upper box hangs on the second bone, the lower on the first.
        EXPECT_EQ(vertex.bones[0], vertex.position[1] > 1.01f ? 1.0f : 0.0f) << "vertex " << v;
        EXPECT_EQ(vertex.weights[0], 1.0f);
        // Bone numbers and weights are not negative, so a sum of zero means that each of the
        // unused slots added here is zero.
        EXPECT_EQ(vertex.weights[1] + vertex.bones[1] + vertex.weights[3], 0.0f);
    }
}

TEST_F(ModelImportTest, MaterialColourFillsVerticesWithoutColours) {
    TModel3D* model = LoadSetUp(ModelFixture("static_box.gltf"));
    ASSERT_NE(model, nullptr);
    const std::vector<ImportVertex> vertices = VerticesOf(*model->GetMeshes()[0]);
    ASSERT_FALSE(vertices.empty());
    // The file brings no vertex colours, so the import writes the material's colour into each
    // vertex, with full alpha.
    for (const ImportVertex& vertex : vertices) {
        EXPECT_EQ(vertex.colour[0], 255);
        EXPECT_EQ(vertex.colour[1], 0);
        EXPECT_EQ(vertex.colour[3], 255);
        EXPECT_EQ(vertex.weights[0], 0.0f) << "a mesh without bones has no weights";
    }
    // A model without bones has no animator, so code that takes one must be ready for null.
    EXPECT_EQ(model->GetAnimator(), nullptr);
}

TEST_F(ModelImportTest, BonesPastTheShaderLimitFollowBoneZeroWithOneWarning) {
    LogFileCapture log;
    TModel3D* model = LoadSetUp(ModelFixture("many_bones.gltf"));
    ASSERT_NE(model, nullptr);
    const std::vector<ImportVertex> vertices = VerticesOf(*model->GetMeshes()[0]);
    int high = 0;
    for (const ImportVertex& vertex : vertices) {
        // Each triangle lies at x = its bone number.
        const int bone = int(vertex.position[0]);
        // The shader has room for bones 0 to 59: bone 59 keeps its number, while 60 and above are
        // stored as 0. Their weight stays 1, so such a vertex moves fully with bone 0 instead of
        // falling out of the pose.
        EXPECT_EQ(vertex.bones[0], bone < 60 ? float(bone) : 0.0f) << "x " << vertex.position[0];
        EXPECT_EQ(vertex.weights[0], 1.0f);
        high += bone >= 60;
    }
    // Makes sure the fixture really goes past the limit; without such vertices the check above
    // would prove nothing about it.
    EXPECT_EQ(high, 12);
    const std::string text = log.Text();
    const size_t first = text.find("has more than 60 bones");
    ASSERT_NE(first, std::string::npos) << text;
    // Twelve vertices are affected but the message appears once, so the warning is not given per
    // vertex.
    EXPECT_EQ(text.find("has more than 60 bones", first + 1), std::string::npos);
}

TEST_F(ModelImportTest, FailingDiffuseShaderFailsTheSetUpAndRemovesTheModel) {
    // Has to be set before EnsureSetUp, as shaders are created there and not while the file is
    // imported; Load below still succeeds.
    device.failingShaders.insert("3d_diffuse.bin");
    LogFileCapture log;
    const wxString path = ModelFixture("static_box.gltf");
    ASSERT_NE(TModelRegistry::Get()->Load(path, TQelObjRef(), false), nullptr);
    EXPECT_FALSE(TModelRegistry::Get()->EnsureSetUp(path));
    // The failed set-up has removed the model, so the pointer Load returned is tested on the spot
    // and not kept.
    EXPECT_FALSE(TModelRegistry::Get()->Contains(path));
    EXPECT_TRUE(log.Contains("Error creating shader m_pDiffuseShader for model")) << log.Text();
}

TEST_F(ModelImportTest, OutfitTexturesLoadPerMaterialAndTooManyAreRefused) {
    TempFolder folder;
    TModel3D* model = TModelRegistry::Get()->Load(ModelFixture("static_box.gltf"), TQelObjRef(), false);
    ASSERT_NE(model, nullptr);
    {
        LogFileCapture log;
        // The box has one material, so two paths cannot be matched to it. None is loaded then, yet
        // the set-up itself succeeds and the model can be drawn without textures.
        model->SetTexturePaths({TUtf8String(wxString(u"a.png")), TUtf8String(wxString(u"b.png"))});
        ASSERT_TRUE(model->SetUp());
        EXPECT_TRUE(log.Contains("The number of textures in the QED file and the model file")) << log.Text();
        EXPECT_EQ(model->GetTextureCount(), 0u);
    }
    LogFileCapture log;
    // Now the number fits but the file does not exist. Textures can be loaded again after the
    // set-up, so the model needs no new import.
    model->SetTexturePaths({TUtf8String(Utf8ToWxString(folder.Os("absent.png")))});
    model->LoadTextures();
    EXPECT_TRUE(log.Contains("The texture file")) << log.Text();
    // Textures are found by material index, so dropping a failed entry would shift those of the
    // materials after it.
    EXPECT_EQ(model->GetTextureCount(), 1u) << "the failed entry keeps its material's place";
    EXPECT_FALSE(model->HasTexture(0));
}

TEST_F(ModelImportTest, TexturePathsOfMaterialsForTheOutfit) {
    TStringList paths{TUtf8String(wxString(u"a\\b.png")), TUtf8String(wxString(u"c.png"))};
    // Backslashes are doubled and each path is put in single quotes, so a\b.png becomes 'a\\b.png'
    // in the list.
    EXPECT_EQ(JoinTexturePaths(paths), wxString(u"'a\\\\b.png','c.png'"));
    // Joining empties the list it is given, so a caller that still needs the paths must copy them
    // first.
    EXPECT_TRUE(paths.empty());
    // The texture's name replaces the model's after the last backslash. Without a name the folder
    // remains, its backslash included.
    EXPECT_EQ(BuildTexturePath(wxString(u"models\\hero.fbx"), "skin.png"), wxString(u"models\\skin.png"));
    EXPECT_EQ(BuildTexturePath(wxString(u"models\\hero.fbx"), nullptr), wxString(u"models\\"));
}

// A file named as a model reached every importer of the library: a PLY header without its end
// never returned, and a Collada file could stop the process from any name. Only glTF, FBX,
// Collada, DirectX and Wavefront files are read, each by its own importer, and only when their
// first bytes are of the format the extension names.
TEST_F(ModelImportTest, OnlyTheReadFormatsAreImportedEachWhenItsContentMatches) {
    TempFolder folder;
    const std::string ply = "ply\nformat ascii 1.0\nelement vertex 1\nproperty float x\nproperty float y\n";
    const char* const unread = "Model files are read only as glTF (.gltf, .glb), FBX (.fbx), Collada (.dae), "
                               "DirectX (.x) or Wavefront (.obj).";
    const char* const mismatch = "The file's content is not of the format its extension names.";
    // Unread extensions are refused whatever they hold; the others are refused for their content,
    // such as glTF text named .dae. The last entry gives its length of 11 because a plain string
    // would end at the zero byte after "v 0 0 0".
    const struct {
        const char* name;
        std::string content;
        const char* reason;
    } refused[] = {
        {"header.ply", ply, unread},
        {"header.stl", "solid x\nendsolid x\n", unread},
        {"header.gltf", ply, mismatch},
        {"header.glb", ply, mismatch},
        {"header.fbx", ply, mismatch},
        {"header.dae", ply, mismatch},
        {"header.x", ply, mismatch},
        {"box.dae", ReadBytes(ModelFixture("static_box.gltf").ToUtf8()), mismatch},
        {"bytes.obj", std::string("v 0 0 0\0\1\2", 11), mismatch},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        WriteBytes(folder.Os(c.name), c.content);
        LogFileCapture log;
        const wxString path = Utf8ToWxString(folder.Os(c.name));
        EXPECT_EQ(TModelRegistry::Get()->Load(path, TQelObjRef(), false), nullptr);
        // Compares the whole message with its reason, since an importer's own failure would also
        // return null and could not be told from the refusal.
        EXPECT_TRUE(log.Contains("Error loading model \"" + folder.Os(c.name) + "\" \"" + c.reason + "\"."))
            << log.Text();
    }
    // Text named as a Wavefront file goes to its reader alone, which finds no model in a PLY header.
    WriteBytes(folder.Os("header.obj"), ply);
    // Plain text passes the content check for Wavefront, so this null comes from the importer, and
    // no fixed reason is expected in the log.
    EXPECT_EQ(TModelRegistry::Get()->Load(Utf8ToWxString(folder.Os("header.obj")), TQelObjRef(), false),
              nullptr);
    // Real files of every read format, binary and text, whatever the case of the extension.
    for (const char* file : {"glTF2/BoxTextured-glTF-Binary/BoxTextured.glb", "FBX/box.fbx",
                             "FBX/cubes_nonames.fbx", "Collada/duck.dae", "X/test.x", "OBJ/box.obj"})
        EXPECT_NE(TModelRegistry::Get()->Load(SystemModel(file), TQelObjRef(), false), nullptr) << file;
    // The same bytes under an upper-case extension, which has to lead to the same importer.
    WriteBytes(folder.Os("BOX.OBJ"), ReadBytes(SystemModel("OBJ/box.obj").ToUtf8()));
    EXPECT_NE(TModelRegistry::Get()->Load(Utf8ToWxString(folder.Os("BOX.OBJ")), TQelObjRef(), false),
              nullptr);
}

// A crafted binary glTF file (found by fuzzing) on which the importer library crashes: the import
// ends in its child process, the file is refused like an unreadable one, the program goes on;
// a good file imported after it still loads, the second time without a child.
TEST_F(ModelImportTest, AFileThatCrashesTheImporterIsRefusedAndTheProgramGoesOn) {
    const wxString crashing = ModelFixture("importer_crash.glb");
    // The second attempt must fail in the same way, with its own message, so the first crash
    // leaves nothing behind that changes the next import.
    for (int attempt = 0; attempt < 2; ++attempt) {
        LogFileCapture log;
        EXPECT_EQ(TModelRegistry::Get()->Load(crashing, TQelObjRef(), false), nullptr);
        EXPECT_TRUE(log.Contains("Error loading model \"" + crashing.ToUtf8() + "\" \"The file makes its importer fail.\"."))
            << log.Text();
    }
    const wxString good = SystemModel("glTF2/BoxTextured-glTF-Binary/BoxTextured.glb");
    // The second round passes true, because with false the registered model would come back and no
    // import would take place.
    for (bool replace : {false, true})
        EXPECT_NE(TModelRegistry::Get()->Load(good, TQelObjRef(), replace), nullptr);
}

// Real skinned and animated models of three formats: the counts equal the assimp tool's.
TEST_F(ModelImportTest, CountsOfSkinnedModelsEqualTheAssimpTool) {
    for (const char* file : {"glTF2/simple_skin/simple_skin.gltf", "FBX/animation_with_skeleton.fbx",
                             "Collada/box_nested_animation.dae"}) {
        const wxString path = SystemModel(file);
        TModel3D* model = TModelRegistry::Get()->Load(path, TQelObjRef(), false);
        ASSERT_NE(model, nullptr) << file;
        const aiScene* scene = model->GetScene();
        std::map<std::string, int> info = AssimpInfo(path.ToUtf8());
        // An empty map means that the tool did not run. Without this check the comparisons below
        // would fail against zeros and hide the reason.
        ASSERT_FALSE(info.empty()) << file;
        int vertices = 0, faces = 0, bones = 0, channels = 0;
        for (unsigned m = 0; m < scene->mNumMeshes; ++m) {
            vertices += int(scene->mMeshes[m]->mNumVertices);
            faces += int(scene->mMeshes[m]->mNumFaces);
            // Bones are added up mesh by mesh, so one that moves two meshes counts twice.
            bones += int(scene->mMeshes[m]->mNumBones);
        }
        for (unsigned a = 0; a < scene->mNumAnimations; ++a)
            channels += int(scene->mAnimations[a]->mNumChannels);
        // A key that the tool did not print reads as 0 here, because the map's index operator adds
        // it with that value.
        EXPECT_EQ(int(scene->mNumMeshes), info["Meshes"]) << file;
        EXPECT_EQ(vertices, info["Vertices"]) << file;
        EXPECT_EQ(faces, info["Faces"]) << file;
        EXPECT_EQ(bones, info["Bones"]) << file;
        EXPECT_EQ(int(scene->mNumAnimations), info["Animations"]) << file;
        EXPECT_EQ(channels, info["Animation Channels"]) << file;
        // Matching counts say nothing about drawing, so each model is also taken through its
        // set-up on the recording device.
        EXPECT_TRUE(TModelRegistry::Get()->EnsureSetUp(path)) << file;
    }
}

} // namespace
