// The kinds of figure, the sides they stand on, and the tag names that level and prefab files
// give objects: the one list the game and the asset checker read. A figure's kind and side are
// decided once, when it wakes (Character::kind, Character::side), from its tag, its kind tag and
// its authored flags; code asks the kind instead of comparing tag strings.
#pragma once
#include <array>
#include <string_view>

// The tags of the shipped files. An object without a tag has the empty one.
namespace Tags {
inline constexpr std::string_view kHero = "Hero";      // heroes, captives and creeps
inline constexpr std::string_view kGoblin = "Goblin";  // enemies, archers and bosses (contacts)
inline constexpr std::string_view kBoss = "Boss";      // a boss's kind tag (its object says Goblin)
inline constexpr std::string_view kPrincess = "Princess";
inline constexpr std::string_view kDragon = "Dragon";
inline constexpr std::string_view kCastle = "Castle";
inline constexpr std::string_view kChest = "Chest";
inline constexpr std::string_view kShield = "SShield";  // a shield pickup
inline constexpr std::string_view kFood = "Food";
inline constexpr std::string_view kPin = "Pin";
inline constexpr std::string_view kRoad = "Road";
inline constexpr std::string_view kLiner = "Liner";  // a drawn connect line
inline constexpr std::string_view kNode = "Node";    // a rope's anchor
inline constexpr std::array kAll{kHero, kGoblin, kBoss, kPrincess, kDragon, kCastle,
                                 kChest, kShield, kFood, kPin, kRoad, kLiner, kNode};

// Whether `tag` is empty or one of kAll.
constexpr bool IsKnown(std::string_view tag) {
  if (tag.empty()) return true;
  for (std::string_view t : kAll)
    if (t == tag) return true;
  return false;
}
}  // namespace Tags

enum class FigureKind { Other, Hero, Enemy, Archer, Boss, Princess, Dragon, Castle, Chest, Shield, Food };
enum class FigureSide { Heroes, Enemies, Neutral };

// What a figure's authored data says about its kind (Character's tag, kindTag and flags).
struct FigureTraits {
  std::string_view tag;
  std::string_view kindTag;  // empty: the tag
  bool isBoss = false;
  bool isPrincess = false;
  bool isDragon = false;
  bool isArcher = false;
};

// The flags win over the tags: a boss, a dragon, an archer, a princess; then the tag names it
// (Hero, Goblin, Castle, Chest, SShield, Food); anything else is Other.
constexpr FigureKind FigureKindOf(const FigureTraits& t) {
  const std::string_view tag = t.kindTag.empty() ? t.tag : t.kindTag;
  if (t.isBoss || tag == Tags::kBoss) return FigureKind::Boss;
  if (t.isDragon || tag == Tags::kDragon) return FigureKind::Dragon;
  if (t.isArcher) return FigureKind::Archer;
  if (t.isPrincess || tag == Tags::kPrincess) return FigureKind::Princess;
  if (tag == Tags::kHero) return FigureKind::Hero;
  if (tag == Tags::kGoblin) return FigureKind::Enemy;
  if (tag == Tags::kCastle) return FigureKind::Castle;
  if (tag == Tags::kChest) return FigureKind::Chest;
  if (tag == Tags::kShield) return FigureKind::Shield;
  if (tag == Tags::kFood) return FigureKind::Food;
  return FigureKind::Other;
}

// Heroes and princesses fight for the player; enemies, archers, bosses, dragons and castles
// against; pickups and the rest stand by.
constexpr FigureSide SideOf(FigureKind k) {
  switch (k) {
    case FigureKind::Hero:
    case FigureKind::Princess:
      return FigureSide::Heroes;
    case FigureKind::Enemy:
    case FigureKind::Archer:
    case FigureKind::Boss:
    case FigureKind::Dragon:
    case FigureKind::Castle:
      return FigureSide::Enemies;
    default:
      return FigureSide::Neutral;
  }
}

// Pickups a hero crowd collects instead of fighting (chests and shields).
constexpr bool IsPickup(FigureKind k) { return k == FigureKind::Chest || k == FigureKind::Shield; }
