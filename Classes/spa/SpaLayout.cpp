/*
 * Fills the constant tables behind the spa's layout and dragging. Tools are looked up by enum
 * value and client rows by position, so row order carries meaning and a swap still compiles.
 * Follow rows name their own tool and node. Lengths are fixed in the header: a surplus row fails
 * to compile, while a short table is silently filled up with zeros.
 */
#include "spa/SpaLayout.h"

namespace {
constexpr engine::Point kCentre{0.5f, 0.5f};
// Hangs a hair picture from near its top edge: of 100 units of height, 97 lie below the position,
// so vertical scaling grows it mostly downwards.
constexpr engine::Point kHairTop{0.5f, 0.97f};
constexpr std::array<float, 4> kNoBounce{0, 0, 0, 0};
constexpr engine::Point kDryerHome{64, 99};
constexpr float kShowerX = spa::kShowerFollowsRightOf;
constexpr float kShowerY = spa::kShowerFollowsBelow;
}  // namespace

// Rows stand in SpaTool order because spaTool() indexes by the enum's number. The dryer's hit box
// starts at (64 + 148, 99 + 122) = (212, 221); kSpaFollow repeats 148 and 122 as offsets, so
// change both together or the box shifts against the dryer once dragged.
const std::array<SpaToolRow, kSpaToolCount> kSpaTools = {{
    // picture, home, rest, scale, anchor, opacity, hit picture, hit at, hit rotation, bounce
    {"spa_shampoo.png", {60, 559}, {60, 559}, 0.7f, kCentre, 255, "spa_shampoo_intersect.png",
     {57, 565}, 0, {0.8f, 0.7f, 0.8f, 0.7f}},
    {"spa_conditioner.png", {54, 291}, {54, 291}, 1.0f, kCentre, 150,
     "spa_shampoo_intersect.png", {62, 368}, 0, {0.9f, 1.0f, 0.9f, 1.0f}},
    {"spa_shower_1.png", {613, 121}, {613, 121}, 1.0f, {0.1f, 0.85f}, 255, "shower_intersect.png",
     {730, 121}, 0, kNoBounce},
    {"spa_steamer.png", {711, 552}, {709, 546}, 0.9f, kCentre, 255, nullptr, {}, 0,
     {0.8f, 0.6f, 0.8f, 0.9f}},
    {"spa_dryar.png", kDryerHome, kDryerHome, 1.0f, kCentre, 255, "dryer_intersect.png",
     kDryerHome + engine::Point(148, 122), -25, {1.2f, 1.0f, 1.2f, 1.0f}},
    {"perfume_animation-1.png", {665, 304}, {665, 304}, 1.0f, {0.35f, 0.5f}, 255, nullptr, {}, 0,
     {0.8f, 0.6f, 0.8f, 1.0f}},
}};

// The per-bubble arrays in SpaState.h are sized by the same count, so adding a spot means raising
// kBubbleCount.
const std::array<engine::Point, kBubbleCount> kBubblePositions = {{
    {134, 758}, {110, 684}, {186, 691}, {124, 606}, {198, 622}, {161, 529}, {242, 550},
    {321, 528}, {226, 465}, {290, 453}, {402, 516}, {381, 423}, {477, 543}, {475, 453},
    {540, 582}, {559, 493}, {613, 629}, {638, 535}, {659, 709}, {674, 626}, {644, 796},
}};

const std::array<engine::Point, kDropCount> kDropPositions = {{
    {140, 783}, {120, 754}, {161, 756}, {118, 706}, {151, 699}, {189, 686}, {144, 647},
    {132, 602}, {185, 627}, {168, 572}, {228, 609}, {188, 532}, {210, 573}, {228, 503},
    {259, 566}, {270, 522}, {327, 549}, {283, 463}, {337, 512}, {325, 468}, {358, 452},
    {374, 508}, {429, 454}, {414, 488}, {480, 555}, {477, 444}, {453, 514}, {495, 485},
    {513, 575}, {512, 522}, {592, 558}, {635, 748}, {606, 695}, {646, 662}, {571, 631},
    {618, 578}, {563, 499}, {551, 595}, {552, 556}, {537, 471}, {402, 431}, {607, 633},
    {233, 561}, {415, 528}, {663, 759}, {661, 699}, {301, 559}, {308, 500}, {389, 468},
    {457, 469},
}};

// Each axis is gated separately, so a tool can stop on one and still slide along the other. With
// the finger at (150, 600) the shower's x rows stay closed, as 150 is not above 170, while its y
// rows give head 600, spray 720 and hit box 350, before the tall-screen offset. A tool's nodes
// share one limit per axis; different limits would pull them apart there.
const std::array<SpaFollowRow, 26> kSpaFollow = {{
    {SpaTool::Shampoo, SpaNode::ShampooBottle, SpaAxis::X, 0, SpaGate::Always, 0},
    {SpaTool::Shampoo, SpaNode::ShampooBottle, SpaAxis::Y, 0, SpaGate::Always, 0},
    {SpaTool::Shampoo, SpaNode::ShampooHit, SpaAxis::X, 20, SpaGate::Always, 0},
    {SpaTool::Shampoo, SpaNode::ShampooHit, SpaAxis::Y, 75, SpaGate::Always, 0},
    {SpaTool::Conditioner, SpaNode::ConditionerBottle, SpaAxis::X, 0, SpaGate::Always, 0},
    {SpaTool::Conditioner, SpaNode::ConditionerBottle, SpaAxis::Y, 0, SpaGate::Always, 0},
    {SpaTool::Conditioner, SpaNode::ConditionerHit, SpaAxis::X, 20, SpaGate::Always, 0},
    {SpaTool::Conditioner, SpaNode::ConditionerHit, SpaAxis::Y, 55, SpaGate::Always, 0},
    {SpaTool::Shower, SpaNode::ShowerHead, SpaAxis::X, 0, SpaGate::XAbove, kShowerX},
    {SpaTool::Shower, SpaNode::ShowerParticles, SpaAxis::X, -15, SpaGate::XAbove, kShowerX},
    {SpaTool::Shower, SpaNode::ShowerHit, SpaAxis::X, -40, SpaGate::XAbove, kShowerX},
    {SpaTool::Shower, SpaNode::ShowerHead, SpaAxis::Y, 0, SpaGate::YBelow, kShowerY},
    {SpaTool::Shower, SpaNode::ShowerParticles, SpaAxis::Y, 120, SpaGate::YBelow, kShowerY},
    {SpaTool::Shower, SpaNode::ShowerHit, SpaAxis::Y, -250, SpaGate::YBelow, kShowerY},
    {SpaTool::Steamer, SpaNode::Steamer, SpaAxis::X, 0, SpaGate::Always, 0},
    {SpaTool::Steamer, SpaNode::Steamer, SpaAxis::Y, 0, SpaGate::Always, 0},
    {SpaTool::Steamer, SpaNode::SteamParticles, SpaAxis::X, 0, SpaGate::Always, 0},
    {SpaTool::Steamer, SpaNode::SteamParticles, SpaAxis::Y, 50, SpaGate::Always, 0},
    {SpaTool::Dryer, SpaNode::Dryer, SpaAxis::Y, 0, SpaGate::YBelow, 785},
    {SpaTool::Dryer, SpaNode::DryerParticles, SpaAxis::Y, 35, SpaGate::YBelow, 785},
    {SpaTool::Dryer, SpaNode::DryerHit, SpaAxis::Y, 122, SpaGate::YBelow, 785},
    {SpaTool::Dryer, SpaNode::Dryer, SpaAxis::X, 0, SpaGate::Always, 0},
    {SpaTool::Dryer, SpaNode::DryerParticles, SpaAxis::X, 50, SpaGate::Always, 0},
    {SpaTool::Dryer, SpaNode::DryerHit, SpaAxis::X, 148, SpaGate::Always, 0},
    {SpaTool::Perfume, SpaNode::PerfumeBottle, SpaAxis::X, 0, SpaGate::Always, 0},
    {SpaTool::Perfume, SpaNode::PerfumeBottle, SpaAxis::Y, 0, SpaGate::Always, 0},
}};

// Rows follow the members list in Character_Create. The conditioner overlay starts at opacity 6,
// already under the rinsed threshold of 9, and the dirt mask at 255, so the visit opens with dirty
// hair and next to no conditioner.
const std::array<SpaClientRow, 5> kSpaClient = {{
    {"character_head.png", {386, 825}, 1, 1, false, kCentre, 255},
    {"Eye_Close.png", {385, 826}, 1, 1, false, kCentre, 255},
    {"character_hair.png", {395, 1010}, 1, 1, true, kHairTop, 255},
    {"spahair_conditioner.png", {390, 932}, 0.9f, 1, false, kHairTop, 6},
    {"spahair_dirty_mask.png", {397, 958}, 0.9f, 1, false, kHairTop, 255},
}};
