/*
 * Loads a particle description from a plist, moves the particles frame by frame and draws them as
 * textured quads. initWithFile runs load, which parses the file into a dictionary and then into
 * settings_, and afterwards picks a texture. A file that cannot be used gives a system that stays
 * empty, not a failed creation. update ages and removes particles before it emits new ones, with
 * emitCounter_ carrying unspent time from frame to frame. draw turns the living particles into one
 * batch of triangles.
 */
#include "engine/particles/ParticleSystem.h"

#include <tinyxml2.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <new>
#include <string_view>
#include <unordered_map>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"

namespace engine {
namespace {

// Absorbs rounding from summing frame times: a death or an emission due within a millionth of a
// second counts as due now.
constexpr double kTimeTolerance = 1e-6;
constexpr int kMaxParticlesCap = 100000;
constexpr float kDegToRad = static_cast<float>(M_PI / 180.0);

// Bool keeps 1 or 0 in number, so it can be read as a number. A nested dict or array is stored as
// an empty String, which makes number() return its fallback.
struct PlistValue {
    enum class Kind { Number, String, Bool } kind = Kind::String;
    double number = 0;
    std::string text;
};
using PlistDict = std::unordered_map<std::string, PlistValue>;

bool parseNumber(const char* text, double& out) {
    if (!text) return false;
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it on success.
    errno = 0;
    out = std::strtod(text, &end);
    if (end == text || errno == ERANGE) return false;
    while (*end == ' ' || *end == '\t' || *end == '\n' || *end == '\r') ++end;
    // Trailing text as in "12px" is refused, and so are "inf" and "nan", which strtod itself
    // accepts.
    return *end == '\0' && std::isfinite(out);
}

// Reads the top-level <dict> of a plist; nested dictionaries and arrays are skipped.
bool parsePlist(const std::string& text, PlistDict& out, std::string& reason) {
    tinyxml2::XMLDocument doc;
    if (doc.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS) {
        reason = doc.ErrorStr();
        return false;
    }
    const tinyxml2::XMLElement* root = doc.FirstChildElement("plist");
    const tinyxml2::XMLElement* dict = root ? root->FirstChildElement("dict") : nullptr;
    if (!dict) {
        reason = "no <plist><dict>";
        return false;
    }
    // Keys and values are alternating siblings, so each round consumes two elements and key moves
    // on at the bottom of the loop.
    for (const tinyxml2::XMLElement* key = dict->FirstChildElement(); key;) {
        if (std::string(key->Name()) != "key") {
            reason = std::string("expected <key>, found <") + key->Name() + ">";
            return false;
        }
        const std::string name = key->GetText() ? key->GetText() : "";
        const tinyxml2::XMLElement* value = key->NextSiblingElement();
        if (!value) {
            reason = "key \"" + name + "\" has no value";
            return false;
        }
        const std::string type = value->Name();
        PlistValue v;
        if (type == "real" || type == "integer") {
            v.kind = PlistValue::Kind::Number;
            if (!parseNumber(value->GetText(), v.number)) {
                reason = "key \"" + name + "\" is not a number";
                return false;
            }
        } else if (type == "true" || type == "false") {
            v.kind = PlistValue::Kind::Bool;
            v.number = type == "true" ? 1 : 0;
        } else if (type == "string" || type == "data") {
            v.text = value->GetText() ? value->GetText() : "";
        } else if (type != "dict" && type != "array") {
            reason = "key \"" + name + "\" has an unknown value <" + type + ">";
            return false;
        }
        out[name] = std::move(v);
        key = value->NextSiblingElement();
    }
    return true;
}

float number(const PlistDict& dict, const char* key, float fallback = 0) {
    auto it = dict.find(key);
    // Text is not converted: a string element holding 5 gives the fallback, while a true element
    // gives 1.
    if (it == dict.end() || it->second.kind == PlistValue::Kind::String) return fallback;
    return static_cast<float>(it->second.number);
}

// A blend factor: a whole number from 0 to 65535 (the file's default when
// the key is missing); false for anything else.
bool blendFactor(const PlistDict& dict, const char* key, int fallback, int& out,
                 std::string& reason) {
    auto it = dict.find(key);
    if (it == dict.end() || it->second.kind == PlistValue::Kind::String) {
        out = fallback;
        return true;
    }
    const double v = it->second.number;
    // 770 passes; 770.5, -1 and 70000 are refused. The range check also guarantees that the cast
    // below fits an int.
    if (!(v >= 0 && v <= 65535) || v != std::floor(v)) {
        reason = std::string(key) + " is not a blend factor";
        return false;
    }
    out = static_cast<int>(v);
    return true;
}

std::string text(const PlistDict& dict, const char* key) {
    auto it = dict.find(key);
    return it == dict.end() || it->second.kind != PlistValue::Kind::String ? "" : it->second.text;
}

Color4F colour(const PlistDict& dict, const std::string& prefix) {
    return {number(dict, (prefix + "Red").c_str()), number(dict, (prefix + "Green").c_str()),
            number(dict, (prefix + "Blue").c_str()), number(dict, (prefix + "Alpha").c_str())};
}

// A uniform draw in [-1, 1].
float spread() { return random01() * 2.0f - 1.0f; }

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

Color4F variedColour(const Color4F& base, const Color4F& var) {
    const float r = clamp01(base.r + var.r * spread());
    const float g = clamp01(base.g + var.g * spread());
    const float b = clamp01(base.b + var.b * spread());
    const float a = clamp01(base.a + var.a * spread());
    return {r, g, b, a};
}

// True when name, joined to the asset folder, stays inside it: not absolute,
// and no ".." climbs above where it starts (subfolders are fine).
bool staysInAssets(const std::string& name) {
    // Needs a non-empty name, since front() on an empty string is undefined; loadTexture checks
    // that first.
    if (name.front() == '/') return false;
    int depth = 0;
    // Works on the text alone. "a/../b.png" goes through depths 1, 0, 1 and passes;
    // "a/../../b.png" reaches -1 and fails.
    for (std::size_t begin = 0; begin <= name.size();) {
        std::size_t end = name.find('/', begin);
        if (end == std::string::npos) end = name.size();
        const std::string_view part(name.data() + begin, end - begin);
        if (part == "..") {
            if (--depth < 0) return false;
        } else if (!part.empty() && part != ".") {
            ++depth;
        }
        begin = end + 1;
    }
    return true;
}

// A soft round white dot for systems without a usable picture.
Texture* whiteDot() {
    constexpr int kSize = 8;
    std::vector<uint8_t> rgba(kSize * kSize * 4, 255);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // Distance from the pixel's centre to the picture's centre. A corner pixel is about
            // 4.95 away and gets alpha 0, pixel (0, 1) is about 4.30 away and gets 50, and pixels
            // within 3.5 get 255.
            const float d = std::hypot(x + 0.5f - kSize / 2.0f, y + 0.5f - kSize / 2.0f);
            rgba[(y * kSize + x) * 4 + 3] =
                static_cast<uint8_t>(255.0f * clamp01(kSize / 2.0f - d + 0.5f));
        }
    return Texture::createFromPixels(kSize, kSize, std::move(rgba));
}

}  // namespace

ParticleSystem::ParticleSystem() = default;

ParticleSystem::~ParticleSystem() = default;

// Gives null when allocation or Node::init fails, but not for a bad file: then the caller gets a
// node that draws nothing.
ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    return autoreleasedIfInit(new (std::nothrow) ParticleSystem(),
                              [&](ParticleSystem* system) { return system->initWithFile(plistFile); });
}

bool ParticleSystem::initWithFile(const std::string& plistFile) {
    if (!Node::init()) return false;
    scheduleUpdate();
    std::string reason;
    if (!load(plistFile, reason)) {
        log("PARTICLES: cannot read \"%s\": %s", plistFile.c_str(), reason.c_str());
        settings_ = {};
        // Keeps the system empty from here on: update returns at once and resetSystem does not
        // switch emission on.
        loadedEmpty_ = true;
        active_ = false;
        return true;
    }
    loadedEmpty_ = false;
    active_ = true;
    loadTexture(plistFile);
    // Reserves for at most 4096 particles, so a large count in the file does not claim its memory
    // up front.
    particles_.reserve(static_cast<size_t>(std::min(settings_.maxParticles, 4096)));
    return true;
}

// Fills a local ParticleSettings and moves it into settings_ as the last step, so a refused file
// leaves settings_ unchanged. On false, reason holds the text for the log.
bool ParticleSystem::load(const std::string& plistFile, std::string& reason) {
    FileUtils& files = FileUtils::instance();
    const std::string fullPath = files.fullPathForFilename(plistFile);
    if (!files.isFileExist(fullPath)) {
        reason = "no such file";
        return false;
    }
    const std::optional<std::string> bytes = files.readFile(fullPath);
    if (!bytes) {
        reason = "the file cannot be read";
        return false;
    }
    PlistDict d;
    if (!parsePlist(*bytes, d, reason)) return false;
    if (!d.contains("maxParticles")) {
        reason = "no maxParticles";
        return false;
    }

    ParticleSettings s;
    s.mode = number(d, "emitterType") == 1 ? ParticleSettings::Mode::Radius
                                          : ParticleSettings::Mode::Gravity;
    // Clamped as a float before the cast, so a huge value cannot overflow the int. The cast drops
    // fractions: 99.9 becomes 99.
    s.maxParticles = static_cast<int>(std::clamp(number(d, "maxParticles"), 0.0f,
                                                 static_cast<float>(kMaxParticlesCap)));
    // The default of -1 means no time limit; update applies the limit only to durations of 0 or
    // more.
    s.duration = number(d, "duration", -1);
    s.angle = number(d, "angle");
    s.angleVar = number(d, "angleVariance");
    s.life = number(d, "particleLifespan");
    s.lifeVar = number(d, "particleLifespanVariance");
    s.startSize = number(d, "startParticleSize");
    s.startSizeVar = number(d, "startParticleSizeVariance");
    s.endSize = number(d, "finishParticleSize");
    s.endSizeVar = number(d, "finishParticleSizeVariance");
    s.startColor = colour(d, "startColor");
    s.startColorVar = colour(d, "startColorVariance");
    s.endColor = colour(d, "finishColor");
    s.endColorVar = colour(d, "finishColorVariance");
    s.startSpin = number(d, "rotationStart");
    s.startSpinVar = number(d, "rotationStartVariance");
    s.endSpin = number(d, "rotationEnd");
    s.endSpinVar = number(d, "rotationEndVariance");
    s.sourcePosition = {number(d, "sourcePositionx"), number(d, "sourcePositiony")};
    s.sourcePositionVar = {number(d, "sourcePositionVariancex"),
                           number(d, "sourcePositionVariancey")};
    s.gravity = {number(d, "gravityx"), number(d, "gravityy")};
    s.speed = number(d, "speed");
    s.speedVar = number(d, "speedVariance");
    s.radialAccel = number(d, "radialAcceleration");
    s.radialAccelVar = number(d, "radialAccelVariance");
    s.tangentialAccel = number(d, "tangentialAcceleration");
    s.tangentialAccelVar = number(d, "tangentialAccelVariance");
    s.maxRadius = number(d, "maxRadius");
    s.maxRadiusVar = number(d, "maxRadiusVariance");
    s.minRadius = number(d, "minRadius");
    s.minRadiusVar = number(d, "minRadiusVariance");
    s.rotatePerSecond = number(d, "rotatePerSecond");
    s.rotatePerSecondVar = number(d, "rotatePerSecondVariance");
    if (!blendFactor(d, "blendFuncSource", 770, s.blend.src, reason) ||
        !blendFactor(d, "blendFuncDestination", 771, s.blend.dst, reason))
        return false;
    // A life that is not positive, or so short that the emission rate is not
    // finite, would make and drop the whole system every frame.
    if (!(s.life > 0)) {
        reason = "particleLifespan is not positive";
        return false;
    }
    if (!std::isfinite(static_cast<float>(s.maxParticles) / s.life)) {
        reason = "the emission rate is not finite";
        return false;
    }
    s.textureFileName = text(d, "textureFileName");
    s.hasEmbeddedTexture = !text(d, "textureImageData").empty();
    settings_ = std::move(s);
    return true;
}

void ParticleSystem::loadTexture(const std::string& plistFile) {
    Texture* texture = nullptr;
    const std::string& name = settings_.textureFileName;
    if (!name.empty() && !staysInAssets(name)) {
        log("PARTICLES: \"%s\": the picture \"%s\" is outside the asset folder; drawing dots",
            plistFile.c_str(), name.c_str());
        texture_ = whiteDot();
        return;
    }
    if (!name.empty()) {
        // A picture beside the plist wins over one at the top of the assets.
        std::string candidate = name;
        const size_t slash = plistFile.find_last_of('/');
        if (slash != std::string::npos && name.front() != '/') {
            // For "fx/fire.plist" and "dot.png" this tries "fx/dot.png"; without that file the
            // name is looked up as written.
            const std::string beside = plistFile.substr(0, slash + 1) + name;
            FileUtils& files = FileUtils::instance();
            if (files.isFileExist(files.fullPathForFilename(beside))) candidate = beside;
        }
        texture = Director::getInstance()->getTextureCache()->addImage(candidate);
    }
    if (!texture && settings_.hasEmbeddedTexture)
        log("PARTICLES: \"%s\": embedded pictures are not supported; drawing dots",
            plistFile.c_str());
    texture_ = texture ? texture : whiteDot();
}

float ParticleSystem::getEmissionRate() const {
    // With 100 particles and a life of 2 seconds this gives 50 per second, which just replaces
    // those that die. The test avoids dividing by a life of 0.
    return settings_.life > 0 ? static_cast<float>(settings_.maxParticles) / settings_.life : 0.0f;
}

// Ends emission only: particles already alive go on moving until their life runs out. elapsed_ is
// kept; resetSystem is what sets it back to 0.
void ParticleSystem::stopSystem() {
    active_ = false;
    emitCounter_ = 0;
}

void ParticleSystem::resetSystem() {
    particles_.clear();
    elapsed_ = 0;
    emitCounter_ = 0;
    active_ = !loadedEmpty_;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    // A removal with cleanup drops the update hook; entering again restores it.
    scheduleUpdate();
}

void ParticleSystem::emitParticle() {
    const ParticleSettings& s = settings_;
    Particle p;
    // Variance may push the life down to 0; such a particle is removed by the next update.
    p.life = std::max(0.0f, s.life + s.lifeVar * spread());
    p.start = {s.sourcePosition.x + s.sourcePositionVar.x * spread(),
               s.sourcePosition.y + s.sourcePositionVar.y * spread()};
    p.position = p.start;

    const float lifeF = static_cast<float>(p.life);
    // Turns a total change into a rate that reaches the end value as life runs out: size 10 to 0
    // over 2 seconds is -5 per second. A life of 0 gives no change, not a division by zero.
    const auto perSecond = [lifeF](float change) { return lifeF > 0 ? change / lifeF : 0.0f; };
    p.color = variedColour(s.startColor, s.startColorVar);
    const Color4F end = variedColour(s.endColor, s.endColorVar);
    p.deltaColor = {perSecond(end.r - p.color.r), perSecond(end.g - p.color.g),
                    perSecond(end.b - p.color.b), perSecond(end.a - p.color.a)};

    p.size = std::max(0.0f, s.startSize + s.startSizeVar * spread());
    // -1 stands for no size change: deltaSize is left at its initial value.
    if (s.endSize != -1) {
        const float endSize = std::max(0.0f, s.endSize + s.endSizeVar * spread());
        p.deltaSize = perSecond(endSize - p.size);
    }
    p.rotation = s.startSpin + s.startSpinVar * spread();
    const float endSpin = s.endSpin + s.endSpinVar * spread();
    p.deltaRotation = perSecond(endSpin - p.rotation);

    const float angle = (s.angle + s.angleVar * spread()) * kDegToRad;
    if (s.mode == ParticleSettings::Mode::Gravity) {
        const float speed = s.speed + s.speedVar * spread();
        p.direction = {std::cos(angle) * speed, std::sin(angle) * speed};
        p.radialAccel = s.radialAccel + s.radialAccelVar * spread();
        p.tangentialAccel = s.tangentialAccel + s.tangentialAccelVar * spread();
    } else {
        // Runs from maxRadius at birth to minRadius at death, so the particle moves inwards when
        // the first is the larger.
        p.radius = s.maxRadius + s.maxRadiusVar * spread();
        const float endRadius = s.minRadius + s.minRadiusVar * spread();
        p.deltaRadius = perSecond(endRadius - p.radius);
        p.angle = angle;
        p.angularSpeed = (s.rotatePerSecond + s.rotatePerSecondVar * spread()) * kDegToRad;
        // The offset is subtracted, so angle 0 with radius 10 puts the particle 10 units left of
        // its start. stepParticle repeats this formula, and the two must agree or particles jump
        // on their first step.
        p.position = {p.start.x - std::cos(angle) * p.radius, p.start.y - std::sin(angle) * p.radius};
    }
    particles_.push_back(p);
}

void ParticleSystem::stepParticle(Particle& p, float dt) const {
    if (settings_.mode == ParticleSettings::Mode::Gravity) {
        Point radial;
        // Measured from the centre of the source, not from the particle's own start point.
        const Point fromSource = p.position - settings_.sourcePosition;
        const float length = std::hypot(fromSource.x, fromSource.y);
        // Exactly at the source there is no outward direction; radial stays (0, 0) and gravity
        // alone acts.
        if (length > 0) radial = fromSource * (1.0f / length);
        // The outward direction turned a quarter counterclockwise: (1, 0) becomes (0, 1).
        const Point tangential = Point(-radial.y, radial.x) * p.tangentialAccel;
        const Point accel = radial * p.radialAccel + tangential + settings_.gravity;
        // Velocity changes first and the position then uses the new value: from rest, gravity -100
        // and dt 0.1 give a velocity of -10 and a move of -1.
        p.direction = p.direction + accel * dt;
        p.position = p.position + p.direction * dt;
    } else {
        p.angle += p.angularSpeed * dt;
        p.radius += p.deltaRadius * dt;
        p.position = {p.start.x - std::cos(p.angle) * p.radius,
                      p.start.y - std::sin(p.angle) * p.radius};
    }
    p.color = {p.color.r + p.deltaColor.r * dt, p.color.g + p.deltaColor.g * dt,
               p.color.b + p.deltaColor.b * dt, p.color.a + p.deltaColor.a * dt};
    p.size = std::max(0.0f, p.size + p.deltaSize * dt);
    p.rotation += p.deltaRotation * dt;
}

void ParticleSystem::update(float dt) {
    if (loadedEmpty_) return;
    // Ageing comes before emission, so deaths make room in the same frame and a new particle is
    // first moved on the next update.
    for (Particle& p : particles_) {
        p.life -= dt;
        if (p.life > kTimeTolerance) stepParticle(p, dt);
    }
    std::erase_if(particles_, [](const Particle& p) { return p.life <= kTimeTolerance; });

    // Placed after the ageing so that a stopped system still lets its particles run out.
    if (!active_) return;
    const int max = settings_.maxParticles;
    const float rate = getEmissionRate();
    if (rate > 0) {
        const double interval = 1.0 / rate;
        emitCounter_ += dt;
        // At 50 per second the interval is 0.02, so a frame of 0.05 emits two particles and leaves
        // 0.01 for the next one.
        while (getParticleCount() < max && emitCounter_ + kTimeTolerance >= interval) {
            emitParticle();
            emitCounter_ -= interval;
        }
        // A full system keeps at most one particle owed, so a death is replaced at once.
        if (getParticleCount() >= max) emitCounter_ = std::min(emitCounter_, interval);
    }
    elapsed_ += dt;
    // A duration of 0 still lasts for one update, as emission runs before this test. A negative
    // one goes on until stopSystem is called.
    if (settings_.duration >= 0 && elapsed_ + kTimeTolerance >= settings_.duration) stopSystem();
}

void ParticleSystem::draw(Renderer& renderer, const Transform& transform, uint8_t opacity,
                          const Color3B& color) {
    if (particles_.empty()) return;
    vertices_.clear();
    indices_.clear();
    const float tint[4] = {color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, opacity / 255.0f};
    // Clamps before scaling, then rounds: alpha 0.5 with opacity 128 gives 64.
    const auto channel = [](float v, float scale) {
        return static_cast<uint8_t>(std::lround(clamp01(v) * scale * 255.0f));
    };
    for (const Particle& p : particles_) {
        // Not drawn, but still alive: a particle that starts at size 0 may grow later.
        if (p.size <= 0) continue;
        const float half = p.size * 0.5f;
        const double r = p.rotation * M_PI / 180.0;  // clockwise, y up
        const float cs = static_cast<float>(std::cos(r)) * half;
        const float sn = static_cast<float>(std::sin(r)) * half;
        const Color4B c{channel(p.color.r, tint[0]), channel(p.color.g, tint[1]),
                        channel(p.color.b, tint[2]), channel(p.color.a, tint[3])};
        // Corners (-1,-1), (1,-1), (-1,1), (1,1) of the half size, turned clockwise.
        const Point offsets[4] = {{-cs - sn, sn - cs}, {cs - sn, -sn - cs},
                                  {-cs + sn, sn + cs}, {cs + sn, -sn + cs}};
        // v is 1 on the lower corners and 0 on the upper ones, because picture rows run downwards
        // while y points up.
        const float uv[4][2] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
        // Taken before the corners are added; the second quad has base 4 and indices 4, 5, 6, 6,
        // 5, 7.
        const int base = static_cast<int>(vertices_.size());
        for (int i = 0; i < 4; ++i)
            vertices_.push_back({transform.apply(p.position + offsets[i]), c, uv[i][0], uv[i][1]});
        for (int i : {0, 1, 2, 2, 1, 3}) indices_.push_back(base + i);
    }
    if (vertices_.empty()) return;
    renderer.drawTriangles(texture_.get(), vertices_.data(), static_cast<int>(vertices_.size()),
                           indices_.data(), static_cast<int>(indices_.size()), settings_.blend);
}

}  // namespace engine
