/*
 * Checks the content system through addresses and labels, text files read by path, and a scripted
 * remote catalogue. The fixture registers factories under addresses; requests return operations
 * that complete on a later frame, so the tests call Step or RunFor before they read a result.
 * Loads and instances share one reference count per address, and the asset stays loaded until that
 * count falls to zero. The catalogue tests first choose an outcome with a Script call, then start
 * the check, update or download that is to meet it.
 */
#include <filesystem>
#include <fstream>
#include <limits>
#include <stdexcept>

#include <gtest/gtest.h>

#include "engine/content/Content.hpp"
#include "engine/content/RemoteCatalog.hpp"
#include "engine/content/Resources.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Transform.hpp"
#include "tests/support/World.hpp"

using namespace engine;

namespace {

// Counts its own wake-ups, which tells a live instance (1) from the template kept by the content
// system (0).
class Marker : public Component {
public:
    int awakes = 0;

protected:
    void Awake() override { ++awakes; }
};

class ContentTest : public testsupport::WorldTest {
protected:
    void SetUp() override {
        // The base fixture is set up first, so that the registrations go into a world that is
        // ready for the test.
        WorldTest::SetUp();
        Content::Register("Panel",
                          [](GameObject* parent) {
                              auto* root = GameObject::Create("Panel", parent);
                              // The offset from the origin lets a test tell a parent-relative
                              // placement from one that keeps the world position.
                              root->GetTransform()->SetLocalPosition({1, 2, 0});
                              root->AddComponent<Marker>();
                              GameObject::Create("Body", root);
                              return root;
                          },
                          {"ui"});
        Content::Register("Toast", [](GameObject* parent) { return GameObject::Create("Toast", parent); }, {"ui"});
        Content::RegisterText("Patch", "bytes");
    }
};

TEST_F(ContentTest, InstancesAndLoadsHoldReferencesUntilTheLastRelease) {
    auto* parent = GameObject::Create("Parent");
    parent->GetTransform()->SetLocalPosition({10, 0, 0});
    auto load = Content::LoadAssetAsync("Panel");
    auto a = Content::InstantiateAsync("Panel", parent);
    // The third argument keeps the world position. Under a parent at (10, 0, 0) the default gives
    // (11, 2, 0), while this instance stays at (1, 2, 0).
    auto b = Content::InstantiateAsync("Panel", parent, true);
    EXPECT_FALSE(load->IsDone()) << "a load completes on a later frame";
    Step();
    ASSERT_TRUE(load->IsDone() && a->IsDone() && b->IsDone());
    ASSERT_TRUE(a->Result().Succeeded()) << a->Result().error;
    GameObject* local = a->Result().value.Get();
    GameObject* world = b->Result().value.Get();
    EXPECT_EQ(local->Parent(), parent);
    EXPECT_EQ(local->GetTransform()->Position(), (Vector3{11, 2, 0}));
    EXPECT_EQ(world->GetTransform()->Position(), (Vector3{1, 2, 0}));
    EXPECT_EQ(local->GetComponent<Marker>()->awakes, 1);
    // One reference belongs to the load and one to each of the two instances; the instance count
    // leaves the load out.
    EXPECT_EQ(Content::ReferenceCount("Panel"), 3);
    EXPECT_EQ(Content::InstanceCount("Panel"), 2);

    // The template never wakes and is not among the parent's children.
    AssetPtr asset = load->Result().value;
    ASSERT_NE(asset->GetComponent<Marker>(), nullptr);
    EXPECT_EQ(asset->GetComponent<Marker>()->awakes, 0);
    EXPECT_EQ(parent->ChildCount(), 2);

    // The count goes from 3 to 2 here and to 1 when the local instance is released, so the asset
    // stays loaded until the last instance is destroyed.
    Content::Release(asset);
    EXPECT_TRUE(Content::IsLoaded("Panel"));
    EXPECT_TRUE(Content::ReleaseInstance(local));
    EXPECT_FALSE(Content::ReleaseInstance(parent)) << "not made by the content system";
    EXPECT_EQ(Content::ReferenceCount("Panel"), 1);
    // An instance destroyed some other way gives its reference back too.
    Object::Destroy(world);
    Step(2);
    EXPECT_FALSE(Content::IsLoaded("Panel"));
    // The test still holds the asset handle after the unload, so the handle remains usable but no
    // longer has a template.
    EXPECT_EQ(asset->Template(), nullptr);
    EXPECT_EQ(parent->ChildCount(), 0);
}

TEST_F(ContentTest, MissingAddressFailsWithoutThrowing) {
    auto load = Content::LoadAssetAsync("Nowhere");
    auto inst = Content::InstantiateAsync("Nowhere");
    auto text = Content::InstantiateAsync("Patch");
    Step();
    ASSERT_TRUE(load->IsDone() && inst->IsDone() && text->IsDone());
    EXPECT_FALSE(load->Result().Succeeded());
    EXPECT_NE(load->Result().error.find("Nowhere"), std::string::npos);
    EXPECT_FALSE(inst->Result().Succeeded());
    EXPECT_FALSE(text->Result().Succeeded()) << "a text asset cannot be instantiated";
    // The text asset exists, but the refused attempt to instantiate it must not leave a reference
    // behind.
    EXPECT_EQ(Content::LoadedCount(), 0);
}

// A data factory that throws leaves nothing loaded, so a later load does not succeed with empty data.
TEST_F(ContentTest, FailedDataFactoryLeavesNothingLoaded) {
    Content::RegisterData("Broken", []() -> std::any { throw std::runtime_error("bad table"); }, {"tables"});
    // The second round would catch an entry left by the first failure, which could make a repeated
    // load look successful.
    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(attempt);
        auto one = Content::LoadAssetAsync("Broken");
        auto all = Content::LoadAssetsAsync("tables");
        Step();
        ASSERT_TRUE(one->IsDone() && all->IsDone());
        EXPECT_FALSE(one->Result().Succeeded());
        EXPECT_FALSE(all->Result().Succeeded());
        EXPECT_FALSE(Content::IsLoaded("Broken"));
        EXPECT_EQ(Content::LoadedCount(), 0);
    }
}

TEST_F(ContentTest, LabelsLocateAndLoadTheirAddresses) {
    auto locations = Content::LoadResourceLocationsAsync("ui");
    auto none = Content::LoadResourceLocationsAsync("Missing");
    auto all = Content::LoadAssetsAsync("ui");
    auto empty = Content::LoadAssetsAsync("nothing");
    auto text = Content::LoadAssetAsync("Patch");
    Step();
    EXPECT_EQ(locations->Result().value, (std::vector<std::string>{"Panel", "Toast"}));
    EXPECT_TRUE(none->Result().value.empty());
    ASSERT_TRUE(all->Result().Succeeded());
    ASSERT_EQ(all->Result().value.size(), 2u);
    EXPECT_EQ(all->Result().value[1]->Address(), "Toast");
    // Asking for the locations of an unknown label just gives an empty list, but loading by a
    // label that matches nothing is a failure.
    EXPECT_FALSE(empty->Result().Succeeded());
    ASSERT_NE(text->Result().value->Data<std::string>(), nullptr);
    EXPECT_EQ(*text->Result().value->Data<std::string>(), "bytes");
    for (auto& a : all->Result().value) Content::Release(a);
    // Both labelled assets are released; the one still loaded is the text, whose reference the
    // test keeps.
    EXPECT_EQ(Content::LoadedCount(), 1);
}

TEST_F(ContentTest, ResourcesReadByPathWithTheExtensionRule) {
    namespace fs = std::filesystem;
    fs::create_directories(fs::path(DataPath()) / "Configs");
    // The temporary stream is closed at the end of the statement, so the file is completely
    // written before it is read.
    std::ofstream(fs::path(DataPath()) / "Configs" / "ServerList.json") << "[1]";
    std::ofstream(fs::path(DataPath()) / "Configs" / "Notes.txt") << "n";
    Resources::SetBaseFolder(DataPath());
    // A path without an extension finds the .json or the .txt file; a path that names its
    // extension works as well.
    EXPECT_EQ(Resources::LoadText("Configs/ServerList").value_or(""), "[1]");
    EXPECT_EQ(Resources::LoadText("Configs/Notes").value_or(""), "n");
    EXPECT_EQ(Resources::LoadText("Configs/Notes.txt").value_or(""), "n");
    EXPECT_FALSE(Resources::LoadText("Configs/Missing").has_value());
    Engine::Reset();
    EXPECT_EQ(Resources::BaseFolder(), "assets");
}

// A path may come from outside (a server list, a save); it must not reach files beside the assets folder.
TEST_F(ContentTest, ResourcesRefusePathsOutsideTheBaseFolder) {
    namespace fs = std::filesystem;
    fs::path base = fs::path(DataPath()) / "assets";
    fs::create_directories(base / "Configs");
    std::ofstream(base / "Configs" / "Inside.txt") << "in";
    // The file really exists, so a failed read below comes from the refusal and not from a missing
    // file.
    std::ofstream(fs::path(DataPath()) / "Secret.txt") << "secret";
    Resources::SetBaseFolder(base.string());
    // Covers climbing out directly, climbing out through an existing subfolder, and an absolute
    // path. The last matters because joining a folder with an absolute path in std::filesystem
    // drops the folder.
    const std::string outside[] = {"../Secret", "../Secret.txt", "Configs/../../Secret",
                                   (fs::path(DataPath()) / "Secret.txt").string()};
    for (const auto& path : outside) {
        EXPECT_FALSE(Resources::LoadText(path).has_value()) << path;
        EXPECT_FALSE(Resources::Exists(path)) << path;
    }
    EXPECT_EQ(Resources::LoadText("Configs/Inside").value_or(""), "in");
}

struct CatalogCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    void (*script)();
    bool checkDone;
    bool checkFails;
    std::vector<std::string> catalogs;
};

TEST_F(ContentTest, CatalogueCheckOutcomes) {
    const CatalogCase cases[] = {
        {"up to date", [] { RemoteCatalog::ScriptUpToDate(); }, true, false, {}},
        {"update",
         [] {
             RemoteCatalog::ScriptUpdate({{"b", 10, {"k"}}}, 10);
         },
         true,
         false,
         {"remote"}},
        {"time-out", [] { RemoteCatalog::ScriptTimeOut(); }, false, false, {}},
        {"error", [] { RemoteCatalog::ScriptError("offline"); }, true, true, {}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.script();
        auto check = RemoteCatalog::CheckForCatalogUpdatesAsync();
        RunFor(10);
        ASSERT_EQ(check->IsDone(), c.checkDone);
        // A check that timed out stays pending, even after the ten seconds run above, and has no
        // result to look at.
        if (!c.checkDone) continue;
        EXPECT_EQ(!check->Result().Succeeded(), c.checkFails);
        EXPECT_EQ(check->Result().value, c.catalogs);
        if (c.checkFails) {
            EXPECT_EQ(check->Result().error, "offline");
        }
    }
}

TEST_F(ContentTest, DownloadOfTheKeysUnionAdvancesOverFrames) {
    // Each bundle has a name, a size in bytes and the keys that need it; the last number is the
    // download speed in bytes per second.
    RemoteCatalog::ScriptUpdate({{"shared", 1000, {"A", "B"}}, {"onlyB", 500, {"B"}}, {"other", 7000, {"C"}}}, 1000);
    auto update = RemoteCatalog::UpdateCatalogsAsync({"remote"});
    Step();
    ASSERT_TRUE(update->Result().Succeeded());
    ASSERT_EQ(update->Result().value.size(), 1u);
    EXPECT_EQ(update->Result().value[0].keys, (std::vector<std::string>{"A", "B", "C"}));

    auto download = RemoteCatalog::DownloadDependenciesAsync({"A", "B"});
    auto status = download->GetDownloadStatus();
    EXPECT_EQ(status.totalBytes, 1500) << "the shared bundle counts once";
    EXPECT_EQ(status.downloadedBytes, 0);
    // Half a second at 1000 bytes per second gives 500 bytes. The full second that follows covers
    // the other 1000 and completes the total of 1500.
    RunFor(0.5, 0.25f);
    EXPECT_EQ(download->GetDownloadStatus().downloadedBytes, 500);
    EXPECT_FALSE(download->IsDone());
    SetTimeScale(0);  // downloads run on unscaled time
    RunFor(1.0, 0.25f);
    EXPECT_TRUE(download->IsDone());
    EXPECT_TRUE(download->Result().Succeeded());
    EXPECT_EQ(download->GetDownloadStatus().downloadedBytes, 1500);

    auto nothing = RemoteCatalog::DownloadDependenciesAsync({"unknown"});
    EXPECT_EQ(nothing->GetDownloadStatus().totalBytes, 0);
    // Unknown keys leave nothing to fetch, and such a download still completes, successful or not,
    // only once a frame has run.
    Step();
    EXPECT_TRUE(nothing->IsDone());

    RemoteCatalog::ScriptTimeOut();
    auto stalled = RemoteCatalog::DownloadDependenciesAsync({"A"});
    RunFor(5);
    EXPECT_FALSE(stalled->IsDone());
    RemoteCatalog::ScriptError("broken");
    auto failed = RemoteCatalog::DownloadDependenciesAsync({"A"});
    Step();
    ASSERT_TRUE(failed->IsDone());
    EXPECT_EQ(failed->Result().error, "broken");
}

TEST_F(ContentTest, DownloadSizesFromTheCatalogueNeverOverflowNorCountBelowZero) {
    const std::int64_t max = std::numeric_limits<std::int64_t>::max();
    // Adding 84 to the largest 64-bit value would overflow, so the sum stops at the maximum. The
    // negative size counts as 0 and takes nothing off the total.
    RemoteCatalog::ScriptUpdate({{"huge", max, {"A"}}, {"more", 84, {"A"}}, {"negative", -100, {"B"}}}, 1e18);
    auto huge = RemoteCatalog::DownloadDependenciesAsync({"A", "B"});
    EXPECT_EQ(huge->GetDownloadStatus().totalBytes, max) << "the sum saturates";
    // About 9.2e18 bytes at 1e18 a second need a little over 9 s, so 20 s is ample. The largest
    // 64-bit value has no exact double and rounds up past the range, which makes the exact final
    // count worth checking.
    RunFor(20, 0.25f);
    ASSERT_TRUE(huge->IsDone());
    const auto status = huge->GetDownloadStatus();
    EXPECT_EQ(status.downloadedBytes, max);
    EXPECT_FLOAT_EQ(status.Percent(), 1.0f);

    auto negative = RemoteCatalog::DownloadDependenciesAsync({"B"});
    EXPECT_EQ(negative->GetDownloadStatus().totalBytes, 0);
    Step();
    EXPECT_TRUE(negative->IsDone());
}

TEST_F(ContentTest, InitializationCompletesOnALaterFrameOnce) {
    auto init = Content::InitializeAsync();
    EXPECT_FALSE(init->IsDone());
    Step();
    EXPECT_TRUE(init->IsDone());
    // A later call returns the same operation, so initialization is not started a second time.
    EXPECT_EQ(Content::InitializeAsync(), init);
}

}  // namespace
