// Particle systems: reading particle plists (good, malformed, missing),
// emission over time, duration, stop and reset, motion in the node's own
// space, and what each particle draws.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Ref.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "tests/engine/TestSupport.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

// One fixed step for all frames, so a span of time maps to a known number of updates whatever the
// machine's speed.
constexpr float kFrame = 1.0f / 60.0f;

// Key -> (value type, text), written as a particle plist.
using Keys = std::map<std::string, std::pair<std::string, std::string>>;

// Builds the file in key order, and being a map it cannot hold the same key twice. Values go in
// unescaped, which lets a test place nested markup inside a dict value but also means a plain text
// must not contain markup characters.
std::string plistText(const Keys& keys) {
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<plist version=\"1.0\">\n<dict>\n";
    for (const auto& [key, value] : keys) {
        xml += "  <key>" + key + "</key>\n";
        // Booleans are empty elements in a plist, so their text is not written.
        if (value.first == "true" || value.first == "false")
            xml += "  <" + value.first + "/>\n";
        else
            xml += "  <" + value.first + ">" + value.second + "</" + value.first + ">\n";
    }
    return xml + "</dict>\n</plist>\n";
}

// std::to_string writes six decimals, so a value such as 1e-39 would come out as zero. Tests that
// need extreme numbers put the text in themselves.
std::pair<std::string, std::string> real(float v) { return {"real", std::to_string(v)}; }

// A plain emitter: 10 white particles of size 4, each living 1 s, endless,
// standing still at the emitter.
Keys basicKeys() {
    // A finishParticleSize of -1 makes a particle keep its start size, and a duration of -1 makes
    // emission endless. With 10 particles living 1 s the rate is 10 per second, one every 0.1 s,
    // and most expected counts in the tests derive from that.
    return {{"maxParticles", {"integer", "10"}},
            {"duration", real(-1)},
            {"particleLifespan", real(1)},
            {"startParticleSize", real(4)},
            {"finishParticleSize", real(-1)},
            {"startColorRed", real(1)},
            {"startColorGreen", real(1)},
            {"startColorBlue", real(1)},
            {"startColorAlpha", real(1)},
            {"finishColorRed", real(1)},
            {"finishColorGreen", real(1)},
            {"finishColorBlue", real(1)},
            {"finishColorAlpha", real(1)}};
}

// Keeps every triangle a node draws.
class RecordingRenderer : public Renderer {
public:
    // One drawTriangles call. The texture is a borrowed pointer kept for comparison; the vertices
    // are a copy.
    struct Batch {
        const Texture* texture;
        std::vector<Vertex> vertices;
        BlendFunc blend;
    };
    void clear(Color4B) override {}
    void drawTriangles(const Texture* texture, const Vertex* vertices, int vertexCount,
                       const int*, int, BlendFunc blend) override {
        // Copies the vertices, since the caller's array need not outlive the call. The indices are
        // dropped: the tests read the corners of each quad straight from the vertex list.
        batches.push_back({texture, std::vector<Vertex>(vertices, vertices + vertexCount), blend});
    }
    // Joins the batches in drawing order. The borders between batches are lost, so tests about the
    // number of draw calls read batches instead.
    std::vector<Vertex> allVertices() const {
        std::vector<Vertex> all;
        for (const Batch& b : batches) all.insert(all.end(), b.vertices.begin(), b.vertices.end());
        return all;
    }
    std::vector<Batch> batches;
};

// A fresh director, a fixture folder as the assets, a fixed random source and
// captured log lines.
class ParticleTest : public ::testing::Test {
protected:
    // Starts from a new director so no scene or texture of an earlier test remains, and sets the
    // assets path before anything is loaded. 0x80000000 is the middle of the 32-bit range.
    void SetUp() override {
        Director::resetInstance();
        FileUtils::instance().setAssetsPath(folder_.path().string());
        setRandomValue(0x80000000u);  // spread() of about 0: variances play no part
    }
    // Resetting the director lets go of the running scene, and clearing the pool then destroys the
    // systems that tests created without storing. Only after that are the random source and the
    // file lookup put back.
    void TearDown() override {
        Director::resetInstance();
        AutoreleasePool::instance().clear();
        setRandomSource({});
        FileUtils::resetInstance();
    }

    void setRandomValue(uint32_t value) {
        // Captures by value because the source is called long after this function has returned.
        setRandomSource([value] { return value; });
    }
    // A name may contain folders, which are made first; folders that already exist are no error.
    // The temporary stream closes at the end of its statement, so the text is on disk before a
    // test loads it. An existing file is replaced.
    void write(const std::string& name, const std::string& text) {
        fs::create_directories((folder_.path() / name).parent_path());
        std::ofstream(folder_.path() / name, std::ios::binary) << text;
    }
    // A 2 x 2 white PNG.
    void writePng(const std::string& name) {
        fs::create_directories((folder_.path() / name).parent_path());
        // 16 bytes of 255 are four opaque white pixels. The surface borrows this buffer, so the
        // vector has to live until the surface is freed. The pitch of 8 is two pixels of four
        // bytes.
        std::vector<uint8_t> rgba(2 * 2 * 4, 255);
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), 2, 2, 32, 8,
                                                            SDL_PIXELFORMAT_RGBA32);
        ASSERT_EQ(IMG_SavePNG(s, (folder_.path() / name).c_str()), 0);
        SDL_FreeSurface(s);
    }
    // Loads a system from keys and shows it in a running scene.
    ParticleSystem* running(const Keys& keys) {
        // Overwrites fx.plist on each call, so the file must be read again each time. The scene
        // holds the system, which is why the raw pointer stays good over many frames until the
        // system is removed or the director is reset.
        write("fx.plist", plistText(keys));
        ParticleSystem* system = ParticleSystem::create("fx.plist");
        Scene* scene = Scene::create();
        scene->addChild(system);
        Director::getInstance()->runWithScene(scene);
        return system;
    }
    void runFor(double seconds) {
        // Rounds instead of cutting off. As a float, 1/60 is slightly too large, so 0.3 / kFrame
        // comes out just under 18 and a plain cast would run 17 frames.
        const int frames = static_cast<int>(std::lround(seconds / kFrame));
        for (int i = 0; i < frames; ++i) Director::getInstance()->mainLoop(kFrame);
    }

    // The test framework builds a new fixture object for each test, so every test gets its own
    // folder and its own log.
    testsupport::TempFolder folder_{"particle-test"};
    testsupport::LogCapture log_;
};

// --- reading files ------------------------------------------------------------

TEST_F(ParticleTest, EveryKeyOfAGoodFileIsRead) {
    // Pairs a key with the value to write and a function that reads the matching field back, so
    // one table drives both the file and the checks. Enum and integer fields are converted to
    // float to share one comparison.
    struct Row {
        const char* key;
        float value;
        std::function<float(const ParticleSettings&)> read;
    };
    // Each colour channel has its own number, 0.1 to 0.8 for the colours and a tenth of that for
    // their variances, so a key read into a neighbouring channel fails. The emitterType row reads
    // back as 1 when the mode is Radius.
    const Row rows[] = {
        {"emitterType", 1, [](auto& s) { return float(s.mode == ParticleSettings::Mode::Radius); }},
        {"maxParticles", 77, [](auto& s) { return float(s.maxParticles); }},
        {"duration", 2.5f, [](auto& s) { return s.duration; }},
        {"angle", 33, [](auto& s) { return s.angle; }},
        {"angleVariance", 3, [](auto& s) { return s.angleVar; }},
        {"speed", 120, [](auto& s) { return s.speed; }},
        {"speedVariance", 12, [](auto& s) { return s.speedVar; }},
        {"gravityx", -5, [](auto& s) { return s.gravity.x; }},
        {"gravityy", -9, [](auto& s) { return s.gravity.y; }},
        {"particleLifespan", 1.5f, [](auto& s) { return s.life; }},
        {"particleLifespanVariance", 0.25f, [](auto& s) { return s.lifeVar; }},
        {"startParticleSize", 31, [](auto& s) { return s.startSize; }},
        {"startParticleSizeVariance", 4, [](auto& s) { return s.startSizeVar; }},
        {"finishParticleSize", 11, [](auto& s) { return s.endSize; }},
        {"finishParticleSizeVariance", 2, [](auto& s) { return s.endSizeVar; }},
        {"startColorRed", 0.1f, [](auto& s) { return s.startColor.r; }},
        {"startColorGreen", 0.2f, [](auto& s) { return s.startColor.g; }},
        {"startColorBlue", 0.3f, [](auto& s) { return s.startColor.b; }},
        {"startColorAlpha", 0.4f, [](auto& s) { return s.startColor.a; }},
        {"startColorVarianceRed", 0.01f, [](auto& s) { return s.startColorVar.r; }},
        {"startColorVarianceGreen", 0.02f, [](auto& s) { return s.startColorVar.g; }},
        {"startColorVarianceBlue", 0.03f, [](auto& s) { return s.startColorVar.b; }},
        {"startColorVarianceAlpha", 0.04f, [](auto& s) { return s.startColorVar.a; }},
        {"finishColorRed", 0.5f, [](auto& s) { return s.endColor.r; }},
        {"finishColorGreen", 0.6f, [](auto& s) { return s.endColor.g; }},
        {"finishColorBlue", 0.7f, [](auto& s) { return s.endColor.b; }},
        {"finishColorAlpha", 0.8f, [](auto& s) { return s.endColor.a; }},
        {"finishColorVarianceRed", 0.05f, [](auto& s) { return s.endColorVar.r; }},
        {"finishColorVarianceGreen", 0.06f, [](auto& s) { return s.endColorVar.g; }},
        {"finishColorVarianceBlue", 0.07f, [](auto& s) { return s.endColorVar.b; }},
        {"finishColorVarianceAlpha", 0.08f, [](auto& s) { return s.endColorVar.a; }},
        {"rotationStart", 10, [](auto& s) { return s.startSpin; }},
        {"rotationStartVariance", 1, [](auto& s) { return s.startSpinVar; }},
        {"rotationEnd", 270, [](auto& s) { return s.endSpin; }},
        {"rotationEndVariance", 27, [](auto& s) { return s.endSpinVar; }},
        {"sourcePositionx", 160, [](auto& s) { return s.sourcePosition.x; }},
        {"sourcePositiony", 240, [](auto& s) { return s.sourcePosition.y; }},
        {"sourcePositionVariancex", 16, [](auto& s) { return s.sourcePositionVar.x; }},
        {"sourcePositionVariancey", 24, [](auto& s) { return s.sourcePositionVar.y; }},
        {"radialAcceleration", -40, [](auto& s) { return s.radialAccel; }},
        {"radialAccelVariance", 4, [](auto& s) { return s.radialAccelVar; }},
        {"tangentialAcceleration", 50, [](auto& s) { return s.tangentialAccel; }},
        {"tangentialAccelVariance", 5, [](auto& s) { return s.tangentialAccelVar; }},
        {"maxRadius", 90, [](auto& s) { return s.maxRadius; }},
        {"maxRadiusVariance", 9, [](auto& s) { return s.maxRadiusVar; }},
        {"minRadius", 8, [](auto& s) { return s.minRadius; }},
        {"rotatePerSecond", 45, [](auto& s) { return s.rotatePerSecond; }},
        {"rotatePerSecondVariance", 4.5f, [](auto& s) { return s.rotatePerSecondVar; }},
        {"blendFuncSource", 1, [](auto& s) { return float(s.blend.src); }},
        {"blendFuncDestination", 1, [](auto& s) { return float(s.blend.dst); }},
    };
    Keys keys;
    // Writes every row as a real, so fields that hold whole numbers, such as the blend factors,
    // must accept that type as well.
    for (const Row& row : rows) keys[row.key] = real(row.value);
    // Replaces the entry from the loop, which covers the integer element too.
    keys["maxParticles"] = {"integer", "77"};
    // No such picture is written to the fixture folder. The check below concerns the stored name,
    // not a loaded texture.
    keys["textureFileName"] = {"string", "spark.png"};
    keys["yCoordFlipped"] = {"true", ""};  // unknown keys are ignored
    // The nested dict holds a key of its own, so skipping an unknown value means skipping its
    // whole content.
    keys["extra"] = {"dict", "<key>a</key><real>1</real>"};
    write("fx.plist", plistText(keys));

    RefPtr<ParticleSystem> system = ParticleSystem::create("fx.plist");
    ASSERT_TRUE(system);
    EXPECT_FALSE(system->isEmpty());
    EXPECT_TRUE(system->isActive());
    const ParticleSettings& s = system->getSettings();
    for (const Row& row : rows) EXPECT_FLOAT_EQ(row.read(s), row.value) << row.key;
    EXPECT_EQ(system->getTextureFileName(), "spark.png");
    EXPECT_EQ(system->getBlendFunc(), (BlendFunc{1, 1}));
    EXPECT_EQ(system->getPosition(), Point(0, 0));  // the source is an offset, not the place
    // The rate is maxParticles over the mean life, here about 51.3 per second. The life variance
    // of 0.25 plays no part in it.
    EXPECT_FLOAT_EQ(system->getEmissionRate(), 77 / 1.5f);
}

TEST_F(ParticleTest, BadFilesGiveAnEmptyInactiveSystemAndOneLine) {
    // Covers files that cannot be read, are not well formed, have the wrong structure, or read
    // well but lack maxParticles. All must end in the same state.
    struct Case {
        const char* name;
        const char* text;  // null: no file at all
    } cases[] = {
        {"missing", nullptr},
        {"empty", ""},
        {"not xml", "<plist><dict><key>maxParticles</key><integer>5"},
        {"no dict", "<plist version=\"1.0\"><array/></plist>"},
        {"not a plist", "<html><dict/></html>"},
        {"text number", "<plist><dict><key>maxParticles</key><real>many</real></dict></plist>"},
        {"key without value", "<plist><dict><key>maxParticles</key></dict></plist>"},
        {"value without key", "<plist><dict><real>3</real></dict></plist>"},
        {"no particle count", "<plist><dict><key>duration</key><real>1</real></dict></plist>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = std::string("bad/") + c.name + ".plist";
        if (c.text) write(file, c.text);
        // Cleared for each row, since the count of exactly one line is part of what is checked.
        log_.lines.clear();
        ParticleSystem* system = ParticleSystem::create(file);
        // A failed load still returns a system, so callers can add it to a scene without a null
        // check; isEmpty tells the difference.
        ASSERT_NE(system, nullptr);
        EXPECT_TRUE(system->isEmpty());
        EXPECT_FALSE(system->isActive());
        ASSERT_EQ(log_.lines.size(), 1u);
        // Compares the start of the line up to the colon and leaves the wording of the reason
        // open.
        EXPECT_EQ(log_.startingWith("PARTICLES: cannot read \"" + file + "\": "), 1);

        // resetSystem would make a good system active again. On an empty one it must not, so the
        // updates around it create no particle and the visit makes no draw call.
        system->update(kFrame);
        system->resetSystem();
        system->update(kFrame);
        RecordingRenderer recorder;
        system->visit(recorder, Transform::identity(), 255, Color3B::white());
        EXPECT_EQ(system->getParticleCount(), 0);
        EXPECT_FALSE(system->isActive());
        EXPECT_TRUE(recorder.batches.empty());
    }
}

// Numbers a file may hold that the emitter cannot use: blend factors that are
// no whole number in 0..65535 (casting them is undefined), and lives that
// would make and drop the whole system every frame.
TEST_F(ParticleTest, UnusableNumbersMakeABadFile) {
    // A null value means the key is left out of the file. The reason is compared in full, so
    // changing a message means changing this table.
    struct Case {
        const char* key;
        const char* value;
        const char* reason;
    } cases[] = {
        {"blendFuncSource", "1e20", "blendFuncSource is not a blend factor"},
        {"blendFuncDestination", "-3e38", "blendFuncDestination is not a blend factor"},
        {"blendFuncSource", "-1", "blendFuncSource is not a blend factor"},
        {"blendFuncDestination", "770.5", "blendFuncDestination is not a blend factor"},
        {"blendFuncSource", "65536", "blendFuncSource is not a blend factor"},
        {"particleLifespan", "0", "particleLifespan is not positive"},
        {"particleLifespan", "-2", "particleLifespan is not positive"},
        {"particleLifespan", nullptr, "particleLifespan is not positive"},
        {"particleLifespan", "1e-39", "the emission rate is not finite"},
    };
    // Each row changes one key of an otherwise good file, so the reason given can only come from
    // that key. A missing life is refused with the same reason as a life of 0. A life of 1e-39 is
    // positive, but 10 / 1e-39 is 1e40, beyond the float range, so it is caught by the check on
    // the rate.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.key << " " << (c.value ? c.value : "missing"));
        Keys keys = basicKeys();
        if (c.value)
            keys[c.key] = {"real", c.value};
        else
            keys.erase(c.key);
        // Every row reuses the same file name, so a result remembered from an earlier load would
        // show up as a wrong reason.
        write("hostile.plist", plistText(keys));
        log_.lines.clear();
        ParticleSystem* system = ParticleSystem::create("hostile.plist");
        ASSERT_NE(system, nullptr);
        EXPECT_TRUE(system->isEmpty());
        ASSERT_EQ(log_.lines.size(), 1u);
        EXPECT_EQ(log_.lines[0], std::string("PARTICLES: cannot read \"hostile.plist\": ") + c.reason);
        system->update(kFrame);
        EXPECT_EQ(system->getParticleCount(), 0);
    }
    // Both ends of the allowed range, 0 and 65535, must load, one written as an integer and the
    // other as a real.
    Keys keys = basicKeys();
    keys["blendFuncSource"] = {"integer", "0"};
    keys["blendFuncDestination"] = {"real", "65535"};
    write("edge.plist", plistText(keys));
    ParticleSystem* system = ParticleSystem::create("edge.plist");
    EXPECT_FALSE(system->isEmpty());
    EXPECT_EQ(system->getBlendFunc().src, 0);
    EXPECT_EQ(system->getBlendFunc().dst, 65535);
}

// A picture name that leaves the asset folder is refused with one line, as a
// missing picture is: the system draws dots.
TEST_F(ParticleTest, PictureComesFromTheCacheOrIsADot) {
    // One picture lies beside the plist in fx, one at the top of the assets and one in a folder
    // that does not exist under fx. The last two can only be found by looking from the top of the
    // assets.
    writePng("fx/spark.png");
    writePng("top.png");
    writePng("sub/deep.png");

    // cacheKey is the path from the top of the assets, not the name as written in the plist:
    // spark.png in fx/fire.plist is cached as fx/spark.png.
    struct Case {
        const char* name;
        const char* textureFile;  // null: no textureFileName key
        bool embedded;
        const char* cacheKey;     // where the picture should come from; null: a dot
        const char* logPrefix;    // null: nothing logged
    } cases[] = {
        {"beside the plist", "spark.png", false, "fx/spark.png", nullptr},
        {"at the top of the assets", "top.png", false, "top.png", nullptr},
        {"missing picture", "gone.png", false, nullptr, "RENDER: missing image \"gone.png\""},
        {"embedded only", nullptr, true, nullptr, "PARTICLES: \"fx/fire.plist\": embedded"},
        {"no picture", nullptr, false, nullptr, nullptr},
        {"in a subfolder", "sub/deep.png", false, "sub/deep.png", nullptr},
        {"absolute", "/etc/passwd", false, nullptr,
         "PARTICLES: \"fx/fire.plist\": the picture \"/etc/passwd\" is outside the asset folder"},
        {"climbing out", "../../etc/passwd", false, nullptr,
         "PARTICLES: \"fx/fire.plist\": the picture \"../../etc/passwd\" is outside"},
        {"climbing out through a subfolder", "sub/./../../top.png", true, nullptr,
         "PARTICLES: \"fx/fire.plist\": the picture \"sub/./../../top.png\" is outside"},
    };
    // A name is judged on its own, without the plist's folder in front. sub/./../../top.png steps
    // above its starting point and is refused, although counted from fx it would end at the
    // existing top.png. That row also has embedded data, and still a single line is logged.
    // Embedded data alone gives a dot and a line of its own.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Keys keys = basicKeys();
        if (c.textureFile) keys["textureFileName"] = {"string", c.textureFile};
        if (c.embedded) keys["textureImageData"] = {"string", "H4sIAAAAAAAAA2NgYGAAAAAGAAE="};
        write("fx/fire.plist", plistText(keys));
        log_.lines.clear();
        RefPtr<ParticleSystem> system = ParticleSystem::create("fx/fire.plist");
        ASSERT_FALSE(system->isEmpty());
        // Stops the row here if there is no texture, because the dot case below reads its path
        // through this pointer.
        ASSERT_NE(system->getTexture(), nullptr);
        TextureCache& cache = *Director::getInstance()->getTextureCache();
        if (c.cacheKey)
            EXPECT_EQ(system->getTexture(), cache.getTextureForKey(c.cacheKey));
        else
            EXPECT_EQ(system->getTexture()->path(), "");  // made in memory
        // Either exactly one line with the given start or no line at all, so a picture that was
        // found must also load silently.
        if (c.logPrefix) {
            EXPECT_EQ(log_.lines.size(), 1u);
            EXPECT_EQ(log_.startingWith(c.logPrefix), 1);
        } else {
            EXPECT_TRUE(log_.lines.empty());
        }
    }
}

// The game's own plists, from the placeholder asset folder.
TEST(ShippedParticleFiles, LoadAndEmitWithTheirPictures) {
    // A plain test without the fixture, since it reads real assets and not a temporary folder. It
    // therefore does its own resets before and after.
    const char* assets = std::getenv("HAIRSALON_ASSETS");
    // An unset variable or a path that is no folder skips the test instead of failing it, so the
    // suite also runs on a machine without the assets.
    if (!assets || !fs::is_directory(assets)) GTEST_SKIP() << "no HAIRSALON_ASSETS folder";
    Director::resetInstance();
    // Drops the asset path an earlier test may have set to its own folder, which would hide the
    // files listed here.
    FileUtils::resetInstance();
    testsupport::LogCapture logs;
    int files = 0;
    for (const auto& entry : fs::directory_iterator(assets)) {
        if (entry.path().extension() != ".plist") continue;
        const std::string name = entry.path().filename().string();
        SCOPED_TRACE(name);
        ++files;
        RefPtr<ParticleSystem> system = ParticleSystem::create(name);
        EXPECT_FALSE(system->isEmpty());
        EXPECT_GT(system->getTotalParticles(), 0);
        ASSERT_NE(system->getTexture(), nullptr);
        // A picture from a file has a path and the built-in dot has an empty one, so this catches
        // a plist whose picture is missing.
        EXPECT_NE(system->getTexture()->path(), "") << "fell back to a dot";
        // Keeps the highest count over one second of frames. A short effect may be over by the
        // last frame, so the final count alone could be 0 for a working file.
        int most = 0;
        for (int i = 0; i < 60; ++i) {
            system->update(kFrame);
            most = std::max(most, system->getParticleCount());
        }
        EXPECT_GT(most, 0);
    }
    // Any line logged during the loads fails the test and is shown as the message, even if every
    // system looked right.
    for (const std::string& line : logs.lines) ADD_FAILURE() << line;
    Director::resetInstance();
    AutoreleasePool::instance().clear();
    // With no plist found the loop checked nothing, so the result is a skip and not a pass.
    if (files == 0) GTEST_SKIP() << "no plists in " << assets;
}

// --- emission over time ---------------------------------------------------------

TEST_F(ParticleTest, EmitsMaxOverLifePerSecondWhileRunningInAScene) {
    Keys keys = basicKeys();
    keys["particleLifespan"] = real(2);  // 10 particles over 2 s: one every 0.2 s
    ParticleSystem* system = running(keys);
    // until is measured from the start, and the loop runs only the difference to the step before.
    // The first particle comes at 0.2 s, after a whole interval, so at 0.1 s there is none yet.
    struct Step {
        double until;
        int count;
    } steps[] = {{0.1, 0}, {0.2, 1}, {1.0, 5}, {1.9, 9}, {2.0, 10},
                 // Full from here on: each death is replaced in the same frame.
                 {2.2, 10}, {3.05, 10}, {5.0, 10}};
    double now = 0;
    for (const Step& s : steps) {
        runFor(s.until - now);
        now = s.until;
        EXPECT_EQ(system->getParticleCount(), s.count) << "at " << s.until << " s";
    }

    // Out of the scene it does not step; back in (after a cleanup) it does again.
    RefPtr<ParticleSystem> kept = system;
    Scene* scene = Director::getInstance()->getRunningScene();
    // Only kept holds the system from here until it is added back; without that reference it would
    // be gone after the next frame.
    system->removeFromParent();
    // With emission stopped the count can only fall, so after the return any change comes from
    // live particles ageing.
    system->stopSystem();
    const int count = system->getParticleCount();
    runFor(0.5);
    EXPECT_EQ(system->getParticleCount(), count);
    scene->addChild(system);
    // 2.5 s is longer than the 2 s life, so every particle left must have died if the system steps
    // again.
    runFor(2.5);
    EXPECT_EQ(system->getParticleCount(), 0);
}

// Particles that outlive the mean life must not push the count past the maximum.
TEST_F(ParticleTest, NeverHoldsMoreThanMaxParticles) {
    // random is returned for every draw, so all particles of a row get the same life: the largest
    // value gives about 1 + 0.5 s, 0 gives 0.5 s and the middle value 1 s.
    struct Case {
        const char* name;
        float lifeVar;
        uint32_t random;
    } cases[] = {{"every life longer", 0.5f, 0xFFFFFFFFu}, {"every life shorter", 0.5f, 0},
                 {"steady", 0, 0x80000000u}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the system runs, because the variances are drawn when a particle is born.
        setRandomValue(c.random);
        Keys keys = basicKeys();
        keys["particleLifespanVariance"] = real(c.lifeVar);
        write("fx.plist", plistText(keys));
        RefPtr<ParticleSystem> system = ParticleSystem::create("fx.plist");
        int most = 0;
        // 300 frames are 5 s, several lives even for the longest row, so the count has settled
        // well before the end.
        for (int frame = 0; frame < 300; ++frame) {
            system->update(kFrame);
            most = std::max(most, system->getParticleCount());
        }
        // At 10 births a second and lives of 1.5 s there would be 15 alive at once; the limit has
        // to hold them at 10.
        EXPECT_LE(most, 10);
        // Lives of 0.5 s at the same rate leave about 5 alive, so this lower bound shows that the
        // limit does not choke emission.
        EXPECT_GE(most, 5);
    }
}

TEST_F(ParticleTest, DurationDecidesWhenEmissionEnds) {
    struct Case {
        float duration;
        double runFor;
        // The rows in pairs look just before and exactly at the end: with 0.5 s the system is
        // active at 0.4 s and inactive at 0.5 s. A duration of 0 is over after a single frame,
        // whereas -1 is still going after 30 s.
        bool active;
    } cases[] = {{-1, 30, true}, {0.5f, 0.4, true}, {0.5f, 0.5, false}, {2, 1.9, true},
                 {2, 2.0, false}, {0, kFrame, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "duration " << c.duration << ", " << c.runFor << " s");
        // Each row shows its system in a scene of its own, so the director from the row before is
        // replaced first. That also ends the earlier system, whose pointer is not used again.
        Director::resetInstance();
        Keys keys = basicKeys();
        keys["duration"] = real(c.duration);
        ParticleSystem* system = running(keys);
        runFor(c.runFor);
        EXPECT_EQ(system->isActive(), c.active);
    }
}

// Tools park their emitters far outside the window and bring them back.
TEST_F(ParticleTest, AnEndlessSystemParkedFarAwayGoesOnEmittingAndShowsWhereItIsBrought) {
    ParticleSystem* system = running(basicKeys());
    system->setPosition(20000, 20000);
    // One minute of frames far outside the view. Being out of sight must not pause, stop or thin
    // out the emission.
    runFor(60);
    EXPECT_TRUE(system->isActive());
    EXPECT_EQ(system->getParticleCount(), 10);

    system->setPosition(100, 50);
    // Drawn right after the move with no frame between, so the particles seen here were born while
    // the system was parked.
    RecordingRenderer recorder;
    system->visit(recorder, Transform::identity(), 255, Color3B::white());
    const std::vector<Vertex> v = recorder.allVertices();
    ASSERT_EQ(v.size(), 40u) << "every live particle, at once";
    // A quad of side 4 has its corners 2 * sqrt(2), about 2.83, from its centre. Staying within 3
    // units means every particle sits on the new position and none was left at the old one.
    for (const Vertex& corner : v) EXPECT_LE(corner.position.distance({100, 50}), 3.0f);

    // Parked again and stopped, it empties; restarted there, it fills again.
    system->setPosition(20000, 20000);
    // 1.1 s outlasts the 1 s life, so the system empties while parked. The reset then has to start
    // it again without moving it into view.
    system->stopSystem();
    runFor(1.1);
    EXPECT_EQ(system->getParticleCount(), 0);
    system->resetSystem();
    runFor(1.0);
    EXPECT_EQ(system->getParticleCount(), 10);
}

TEST_F(ParticleTest, StoppedSystemLetsLiveParticlesFinish) {
    ParticleSystem* system = running(basicKeys());
    runFor(0.5);
    const int live = system->getParticleCount();
    // 10 births a second for 0.5 s give 5. Asserted, because the countdown below relies on that
    // number.
    ASSERT_EQ(live, 5);
    system->stopSystem();
    EXPECT_FALSE(system->isActive());
    int previous = live;
    // Goes frame by frame so that a single late birth would show as a rise. After 59 frames the
    // last particle is 59/60 s old and still alive, and the frame after that completes its second.
    for (int frame = 0; frame < 59; ++frame) {  // the last one was born at 0.5 s
        runFor(kFrame);
        EXPECT_LE(system->getParticleCount(), previous);
        previous = system->getParticleCount();
    }
    EXPECT_EQ(system->getParticleCount(), 1);
    runFor(kFrame);
    EXPECT_EQ(system->getParticleCount(), 0);
    // A further second makes sure the stopped system does not refill once it is empty.
    runFor(1);
    EXPECT_EQ(system->getParticleCount(), 0);
}

TEST_F(ParticleTest, ResetStartsOverFromTheBeginning) {
    Keys keys = basicKeys();
    keys["duration"] = real(0.5f);
    ParticleSystem* system = running(keys);
    // After 1 s emission has been over for half a second, but the particles born from 0.1 s to 0.5
    // s are still within their 1 s life. The reset is thus tested on an inactive system that holds
    // particles.
    runFor(1);
    ASSERT_FALSE(system->isActive());
    ASSERT_GT(system->getParticleCount(), 0);

    system->resetSystem();
    EXPECT_TRUE(system->isActive());
    // The reset drops live particles at once; stopSystem, in contrast, lets them finish.
    EXPECT_EQ(system->getParticleCount(), 0);
    // 0.3 s at one birth every 0.1 s gives 3, so no part of an interval is carried over from
    // before the reset.
    runFor(0.3);
    EXPECT_EQ(system->getParticleCount(), 3);
    EXPECT_TRUE(system->isActive());
    runFor(0.2);  // the duration counts from the reset
    EXPECT_FALSE(system->isActive());
}

// --- what particles look like -----------------------------------------------------

// Side of each drawn quad (vertex 0 to vertex 1: its bottom edge).
std::vector<float> quadSides(const RecordingRenderer& r) {
    std::vector<float> sides;
    const std::vector<Vertex> v = r.allVertices();
    // The bound is written as i + 3 < size because size is unsigned: size - 3 would wrap to a huge
    // number for an empty list.
    for (size_t i = 0; i + 3 < v.size(); i += 4) sides.push_back(v[i].position.distance(v[i + 1].position));
    return sides;
}

TEST_F(ParticleTest, SizesFollowTheSettersAndVariances) {
    // The end variance moves the target, not the current size: 30 + 10 = 40 at the end, so halfway
    // it is 10 + (40 - 10) / 2 = 25. In the last row 2 - 10 would be -8; it is held at 0 and
    // nothing is drawn.
    struct Case {
        const char* name;
        float start, startVar, end, endVar;
        uint32_t random;  // every draw: 0 -> spread -1, max -> spread +1
        double age;
        float side;
    } cases[] = {
        {"start only", 10, 0, -1, 0, 0x80000000u, 0.5, 10},
        {"start plus variance", 10, 4, -1, 0, 0xFFFFFFFFu, 0.5, 14},
        {"start minus variance", 10, 4, -1, 0, 0, 0.5, 6},
        {"halfway to the end size", 10, 0, 30, 0, 0x80000000u, 0.5, 20},
        {"end plus variance", 10, 0, 30, 10, 0xFFFFFFFFu, 0.5, 25},
        {"never below zero", 2, 10, -1, 0, 0, 0.5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setRandomValue(c.random);
        write("fx.plist", plistText(basicKeys()));
        RefPtr<ParticleSystem> system = ParticleSystem::create("fx.plist");
        // The setters override what the file said and must come before the first birth, since a
        // particle takes its sizes when it is born.
        system->setStartSize(c.start);
        system->setStartSizeVar(c.startVar);
        system->setEndSize(c.end);
        system->setEndSizeVar(c.endVar);
        EXPECT_FLOAT_EQ(system->getStartSize(), c.start);
        EXPECT_FLOAT_EQ(system->getStartSizeVar(), c.startVar);
        EXPECT_FLOAT_EQ(system->getEndSize(), c.end);
        EXPECT_FLOAT_EQ(system->getEndSizeVar(), c.endVar);

        system->update(0.1f);  // the first particle is born
        // This long step also creates younger particles, which have other sizes when an end size
        // is set. That is why only the first quad, the oldest particle, is compared below.
        system->update(static_cast<float>(c.age));
        RecordingRenderer recorder;
        system->visit(recorder, Transform::identity(), 255, Color3B::white());
        const std::vector<float> sides = quadSides(recorder);
        // A particle of size 0 must give no quad at all, rather than one with all corners on the
        // same spot.
        if (c.side == 0) {
            EXPECT_TRUE(sides.empty());
        } else {
            ASSERT_FALSE(sides.empty());
            EXPECT_NEAR(sides.front(), c.side, 1e-3);
        }
    }
}

// One particle a second, moving right at 100 units a second from the source
// point in the node's space; positions are read from the centre of its quad.
TEST_F(ParticleTest, ParticlesMoveInTheNodesOwnSpace) {
    Keys keys = basicKeys();
    // One particle with a life of 1 s means one birth per second, so a single quad exists during
    // the half second that is measured.
    keys["maxParticles"] = {"integer", "1"};
    keys["speed"] = real(100);
    struct Case {
        const char* name;
        Point source, position;
        float scaleX, rotation;
        Point expected;  // centre of the quad at 0.5 s
    } cases[] = {
        {"at the origin", {0, 0}, {0, 0}, 1, 0, {50, 0}},
        {"moved node", {0, 0}, {300, 200}, 1, 0, {350, 200}},
        {"mirrored", {0, 0}, {300, 200}, -1, 0, {250, 200}},
        {"turned", {0, 0}, {300, 200}, 1, 90, {300, 150}},
        {"source offset", {10, -120}, {300, 200}, 1, 0, {360, 80}},
        {"source offset mirrored", {10, -120}, {300, 200}, -1, 0, {240, 80}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        keys["sourcePositionx"] = real(c.source.x);
        keys["sourcePositiony"] = real(c.source.y);
        write("fx.plist", plistText(keys));
        RefPtr<ParticleSystem> system = ParticleSystem::create("fx.plist");
        // The step that creates the particle does not move it, so its age counts from the next
        // update.
        system->update(1.0f);  // born at rest at the origin
        // The node is moved, scaled and turned after the birth. The expected centres therefore
        // hold only if a live particle follows its node.
        system->setPosition(c.position);
        system->setScaleX(c.scaleX);
        system->setRotation(c.rotation);
        for (int i = 0; i < 30; ++i) system->update(kFrame);
        RecordingRenderer recorder;
        system->visit(recorder, Transform::identity(), 255, Color3B::white());
        const std::vector<Vertex> v = recorder.allVertices();
        ASSERT_EQ(v.size(), 4u);
        // Vertices 0 and 3 are opposite corners, so their midpoint is the centre however the quad
        // is turned or mirrored.
        const Point centre = (v[0].position + v[3].position) * 0.5f;
        EXPECT_NEAR(centre.x, c.expected.x, 0.01);
        EXPECT_NEAR(centre.y, c.expected.y, 0.01);
    }
}

TEST_F(ParticleTest, MotionFollowsTheEmitterMode) {
    // extra holds the keys that differ from the plain emitter. The tolerance belongs to the row
    // because the gravity result depends on how the motion is summed per frame.
    struct Case {
        const char* name;
        Keys extra;
        double age;
        Point expected;
        float tolerance;
    } cases[] = {
        {"angle and speed", {{"angle", real(90)}, {"speed", real(60)}}, 0.5, {0, 30}, 0.01f},
        // Each frame adds the gravity to the velocity, then moves: 1830 / 3600 of g after 60 frames.
        {"gravity", {{"gravityy", real(-100)}}, 1.0, {0, -50.833f}, 0.05f},
        // From maxRadius to minRadius over the 2 s life, opposite the emission angle.
        {"radius shrinking", {{"emitterType", real(1)}, {"maxRadius", real(100)}}, 0.5, {-75, 0}, 0.01f},
        {"radius turning", {{"emitterType", real(1)}, {"maxRadius", real(100)}, {"minRadius", real(100)},
                            {"rotatePerSecond", real(180)}}, 0.5, {0, -100}, 0.01f},
    };
    // In radius mode the distance falls from 100 to 0 over 2 s, so it is 75 after 0.5 s, and at
    // angle 0 the particle lies at -75 on the x axis. With both radii at 100 the distance stays
    // constant and 180 degrees a second for 0.5 s is a quarter turn, to (0, -100).
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Keys keys = basicKeys();
        keys["maxParticles"] = {"integer", "1"};
        keys["particleLifespan"] = real(2);
        // Assigned after the basic keys, so a row's entry wins where both name the same key.
        for (const auto& [k, v] : c.extra) keys[k] = v;
        write("fx.plist", plistText(keys));
        RefPtr<ParticleSystem> system = ParticleSystem::create("fx.plist");
        // One particle over a life of 2 s is one birth every 2 s, so this step creates exactly
        // one. The oldest age tested is 1 s, which leaves it alive and alone.
        system->update(2.0f);  // born
        for (int i = 0; i < std::lround(c.age / kFrame); ++i) system->update(kFrame);
        RecordingRenderer recorder;
        system->visit(recorder, Transform::identity(), 255, Color3B::white());
        const std::vector<Vertex> v = recorder.allVertices();
        ASSERT_EQ(v.size(), 4u);
        const Point centre = (v[0].position + v[3].position) * 0.5f;
        EXPECT_NEAR(centre.x, c.expected.x, c.tolerance);
        EXPECT_NEAR(centre.y, c.expected.y, c.tolerance);
    }
}

TEST_F(ParticleTest, DrawsOneTintedTexturedQuadPerParticleWithTheFileBlend) {
    // Start and finish share the same red, green and blue, so the tint does not change with age.
    // Alpha runs from 1 to 0 and is the one channel that tells the two particles apart.
    Keys keys = basicKeys();
    keys["startColorRed"] = real(1);
    keys["startColorGreen"] = real(0.5f);
    keys["startColorBlue"] = real(0);
    keys["startColorAlpha"] = real(1);
    keys["finishColorAlpha"] = real(0);
    keys["finishColorRed"] = real(1);
    keys["finishColorGreen"] = real(0.5f);
    keys["finishColorBlue"] = real(0);
    keys["blendFuncSource"] = real(770);
    keys["blendFuncDestination"] = real(1);
    // Start and end rotation are equal, so both quads are turned by 45 degrees at any age.
    keys["rotationStart"] = real(45);
    keys["rotationEnd"] = real(45);
    keys["maxParticles"] = {"integer", "2"};  // one every 0.5 s
    write("fx.plist", plistText(keys));
    RefPtr<ParticleSystem> system = ParticleSystem::create("fx.plist");
    system->update(0.5f);
    system->update(0.5f);  // the first is 0.5 s old (alpha 0.5), the second new
    ASSERT_EQ(system->getParticleCount(), 2);

    RecordingRenderer recorder;
    system->setColor({255, 0, 255});
    system->setOpacity(128);
    system->visit(recorder, Transform::identity(), 255, Color3B::white());
    // Both particles must go out in a single draw call, which their shared texture and blend
    // allow.
    ASSERT_EQ(recorder.batches.size(), 1u);
    const RecordingRenderer::Batch& batch = recorder.batches[0];
    EXPECT_EQ(batch.texture, system->getTexture());
    // The factors 770 and 1 written to the file have to arrive as the engine's additive blend.
    EXPECT_EQ(batch.blend, BlendFunc::additive());
    ASSERT_EQ(batch.vertices.size(), 8u);
    // The first particle has 0.5 * 128 = 64, the second 1 * 128 = 128. The tolerance of 1 below
    // allows for either way of rounding to a byte.
    const int alphas[2] = {64, 128};  // times the node's opacity 128
    for (size_t i = 0; i < batch.vertices.size(); ++i) {
        const Color4B& c = batch.vertices[i].color;
        EXPECT_EQ(c.r, 255);
        EXPECT_EQ(c.g, 0);  // green 0.5 times the node's green 0
        // Here the zero comes from the file's blue of 0; the node's blue is 255 and leaves it
        // unchanged.
        EXPECT_EQ(c.b, 0);
        // Each particle takes four consecutive vertices, so i / 4 picks its expected alpha: 0 to 3
        // the older one, 4 to 7 the newer.
        EXPECT_NEAR(c.a, alphas[i / 4], 1) << "vertex " << i;
    }
    // Turned 45 degrees: the bottom edge runs down to the right, side 4.
    const Point edge = batch.vertices[1].position - batch.vertices[0].position;
    // Positive rotation is clockwise, as for nodes. The edge (4, 0) turns to (4 / sqrt(2), -4 /
    // sqrt(2)), about (2.83, -2.83).
    EXPECT_NEAR(edge.x, 4 / std::sqrt(2.0f), 1e-3);
    EXPECT_NEAR(edge.y, -4 / std::sqrt(2.0f), 1e-3);
    EXPECT_FLOAT_EQ(batch.vertices[0].u, 0);
    // The texture's v runs downwards, so the quad's lower left corner has v = 1 and its upper
    // right corner v = 0. Swapping these would draw every picture upside down.
    EXPECT_FLOAT_EQ(batch.vertices[0].v, 1);
    EXPECT_FLOAT_EQ(batch.vertices[3].u, 1);
    EXPECT_FLOAT_EQ(batch.vertices[3].v, 0);
}

}  // namespace
