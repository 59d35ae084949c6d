/*
 * Builds the post-flight results sheet as data rather than pixels. RateFlight walks the flight
 * record line by line. For each line, a TRater adds a centred value text, asks the bonus table for
 * points, and records any badge both in the mission's badge counts and in the list of drawn items.
 * The rater holds references to the bonus table and to the rating being built, so each Pay passes
 * out.wp, out.mp and out.up to Apply, and reads bonus.tier and bonus.lastKind straight after that
 * call. RateFlight changes the user's award bits and aircraft at once, while AcceptRating later
 * adds the points, the extra aircraft and the badge counts, logging each.
 */
#include "screens/postflight_rating.h"

#include <algorithm>
#include <cstdlib>

#include "base/log.h"
#include "gfx/render.h"
#include "res/texts.h"

namespace {

// x centres of the value column and the hardcore points column on the sheet.
constexpr int kValueX = 460, kPointsX = 563, kBadgeX = 626;
constexpr int kTargetTexts[2] = {33, 34};  // achieved, failed
constexpr int kYesText = 102, kNoText = 103;

const TPointColour kWhite{255, 255, 255};

// Rounds half up to a whole percent, so 37.5 gives "38%" and 37.4 gives "37%".
std::string Percent(double value) { return std::to_string(static_cast<int>(value + 0.5)) + "%"; }

// Appends sheet items and credits points for one rating; every method writes into the
// TPostFlightRating given to the constructor, so a rater must not outlive it.
class TRater {
 public:
  TRater(const TUser& user, TBonusTable& bonus, TPostFlightRating& out)
      : bonus_(bonus), out_(out), hardcore_(user.hardcore != 0) {}

  // Value items are never badges, carry frame 0 and are always white.
  void Value(const std::string& text, int y) { out_.items.push_back({false, text, 0, kValueX, y, kWhite}); }

  // Pays the line when its mode allows; shows the points in hardcore.
  // Returns the tier reached.
  int Pay(const std::string& name, double x, bool higherIsBetter, bool hardcoreOnly, int y) {
    // A hardcore-only line outside hardcore calls nothing and reports tier 0, so EarnTier would
    // grant no badge for it.
    if (hardcoreOnly && !hardcore_) return 0;
    // The three running totals go to Apply by reference; the returned text is what the points
    // column shows, and an empty text shows nothing.
    const std::string points = bonus_.Apply(name, x, higherIsBetter, out_.wp, out_.mp, out_.up);
    // Outside hardcore Apply is still called with the totals; only the points text is left off the
    // sheet.
    if (hardcore_ && !points.empty())
      out_.items.push_back({false, points, 0, kPointsX, y, PointColour(bonus_.lastKind)});
    return bonus_.tier;
  }

  // Counts the badge for this mission, then draws it at every BadgePlaces entry naming the same
  // member; entries with frame 0, such as mainOnly, are counted but never drawn.
  void Earn(int32_t TBadgeStats::*field) {
    out_.badges.*field += 1;
    for (const TBadgePlace& place : BadgePlaces()) {
      if (place.field != field || place.frame == 0) continue;
      out_.items.push_back({true, "", place.frame, place.x, place.y, kWhite});
    }
  }

  // The tier's badge of a three-tier line.
  void EarnTier(int tier, int32_t TBadgeStats::*tier1, int32_t TBadgeStats::*tier2, int32_t TBadgeStats::*tier3) {
    // Tier 0, or any tier above 3, earns no badge.
    if (tier == 1) Earn(tier1);
    if (tier == 2) Earn(tier2);
    if (tier == 3) Earn(tier3);
  }

  void Combos(const TFlightRecord& f) {
    int32_t scratch[3] = {0, 0, 0};
    // The per-combo rates are read from the texts Apply returns, and are applied to throwaway
    // totals so the real totals change only once, by the sum below; for example 2 doubles at 5 and
    // 1 triple at 15 give 25.
    const int perDouble = std::atoi(bonus_.Apply("double_combo", 0, false, scratch[0], scratch[1], scratch[2]).c_str());
    const int perTriple = std::atoi(bonus_.Apply("triple_combo", 0, false, scratch[0], scratch[1], scratch[2]).c_str());
    const int amount = f.doubleCombos * perDouble + f.tripleCombos * perTriple;
    // The sum goes to the total of the kind set by the last Apply, triple_combo's, and never takes
    // it below zero: with mp at 10 and an amount of -25, mp becomes 0.
    int32_t& counter = bonus_.lastKind == kPointsMP ? out_.mp : bonus_.lastKind == kPointsUP ? out_.up : out_.wp;
    counter = std::max(counter + amount, 0);
    constexpr int kY = 253;
    if (amount != 0) {
      if (hardcore_)
        out_.items.push_back(
            {false, (amount > 0 ? "+" : "") + std::to_string(amount), 0, kPointsX, kY, PointColour(bonus_.lastKind)});
      std::string value;
      // With 2 doubles and 1 triple the value reads "2 2x, 1 >2x".
      if (f.doubleCombos > 0) value = std::to_string(f.doubleCombos) + " 2x";
      if (f.doubleCombos > 0 && f.tripleCombos > 0) value += ", ";
      if (f.tripleCombos > 0) value += std::to_string(f.tripleCombos) + " >2x";
      Value(value, kY);
    } else {
      Value("-", kY);
    }
    // At most one combo badge per mission, with the triple badge taking precedence.
    if (f.tripleCombos > 0)
      Earn(&TBadgeStats::tripleCombos);
    else if (f.doubleCombos > 0)
      Earn(&TBadgeStats::doubleCombos);
  }

 private:
  TBonusTable& bonus_;
  TPostFlightRating& out_;
  bool hardcore_;
};

// Takes `count` aircraft, from the reserve first, never below zero.
int LoseAircraft(TUser& user, int count) {
  int lost = 0;
  // Stops early once both pools are empty, so the result can fall short of count: with 1 in
  // reserve and 0 in the mission, asking for 2 returns 1.
  for (; lost < count; ++lost) {
    if (user.plane.SVX4 > 0)
      --user.plane.SVX4;
    else if (user.planesInMission > 0)
      --user.planesInMission;
    else
      break;
  }
  return lost;
}

}  // namespace

// Built on the first call and shared afterwards. AddBadgeStats sums only the fields listed here,
// and ProfileCard lists the counts in this order.
const std::vector<TBadgePlace>& BadgePlaces() {
  static const std::vector<TBadgePlace> places = {
      {&TBadgeStats::secondTargets, 1, 626, 129},     {&TBadgeStats::mainOnly, 0, 0, 0},
      {&TBadgeStats::additionalTargets, 2, 626, 175}, {&TBadgeStats::bombAccuracy3, 3, 626, 225},
      {&TBadgeStats::bombAccuracy2, 4, 626, 225},     {&TBadgeStats::bombAccuracy1, 5, 626, 225},
      {&TBadgeStats::doubleCombos, 6, 626, 265},      {&TBadgeStats::tripleCombos, 7, 626, 265},
      {&TBadgeStats::gunAccuracy3, 8, 626, 308},      {&TBadgeStats::gunAccuracy2, 9, 626, 308},
      {&TBadgeStats::gunAccuracy1, 10, 626, 308},     {&TBadgeStats::gunVehicleKills, 11, 626, 350},
      {&TBadgeStats::gunSoldierKills, 12, 626, 385},  {&TBadgeStats::maxDamage3, 13, 626, 430},
      {&TBadgeStats::maxDamage2, 14, 626, 430},       {&TBadgeStats::maxDamage1, 15, 626, 430},
      {&TBadgeStats::avgDamage3, 17, 626, 471},       {&TBadgeStats::avgDamage2, 16, 626, 471},
      {&TBadgeStats::avgDamage1, 21, 626, 471},       {&TBadgeStats::failedMissions, 18, 626, 514},
      {&TBadgeStats::friendlyFire, 19, 626, 550},     {&TBadgeStats::rams, 20, 626, 584},
  };
  return places;
}

void AddBadgeStats(TBadgeStats& total, const TBadgeStats& add) {
  for (const TBadgePlace& place : BadgePlaces()) total.*place.field += add.*place.field;
}

TPostFlightRating RateFlight(TUser& user, const std::array<TTarget, 3>& targets, TBonusTable& bonus,
                             const std::vector<TAward>& awards, bool quickMission) {
  TPostFlightRating out;
  TRater rate(user, bonus, out);
  const TFlightRecord& f = user.flight;
  const bool hardcore = user.hardcore != 0;
  const bool major = targets[0].state == 1, second = targets[1].state == 1, additional = targets[2].state == 1;

  const int targetY[3] = {98, 135, 172};
  for (int i = 0; i < 3; ++i) {
    const int state = targets[static_cast<size_t>(i)].state;
    // State 1 picks kTargetTexts[0] and state 2 picks kTargetTexts[1]; any other state shows "-".
    rate.Value(state == 1 || state == 2 ? texts[kTargetTexts[state - 1]] : "-", targetY[i]);
  }
  if (major && second) {
    rate.Pay("second_target", 0, false, true, 115);
    rate.Earn(&TBadgeStats::secondTargets);
  }
  // The major target alone earns mainOnly, which has frame 0 and is therefore counted but not
  // drawn; missing both the major and second targets counts as a failed mission.
  if (major && !second) rate.Earn(&TBadgeStats::mainOnly);
  if (major && additional) {
    rate.Pay("additional_target", 0, false, true, 170);
    rate.Earn(&TBadgeStats::additionalTargets);
  }
  if (!major && !second) rate.Earn(&TBadgeStats::failedMissions);
  rate.Value(std::to_string(user.liveCounters.targetsFailed), 508);

  rate.Value(Percent(f.maxDamage), 424);
  // Max damage is passed rounded half up, with a higher value counting as better, and the returned
  // tier picks maxDamage1, 2 or 3; average damage below is rated with lower as better.
  rate.EarnTier(rate.Pay("max_damage", f.maxDamage + 0.5, true, false, 424), &TBadgeStats::maxDamage1,
                &TBadgeStats::maxDamage2, &TBadgeStats::maxDamage3);
  // Without samples no average value is added, which also avoids dividing by zero.
  if (f.damageSamples > 0) {
    const double average = f.damageSum / f.damageSamples;
    rate.Value(Percent(average), 459);
    rate.EarnTier(rate.Pay("avr_damage", average + 0.5, false, false, 459), &TBadgeStats::avgDamage1,
                  &TBadgeStats::avgDamage2, &TBadgeStats::avgDamage3);
  }
  rate.Value(texts[f.friendlyHit ? kYesText : kNoText], 542);
  if (f.friendlyHit) {
    rate.Pay("friend_kill", 0, false, true, 542);
    rate.Earn(&TBadgeStats::friendlyFire);
  }
  if (f.shots > 0) {
    // For example, 30 hits from 120 shots give 25%.
    const double accuracy = 100.0 * f.hits / f.shots;
    rate.Value(Percent(accuracy), 302);
    rate.EarnTier(rate.Pay("bullet_accuraty", accuracy + 0.5, true, false, 302), &TBadgeStats::gunAccuracy1,
                  &TBadgeStats::gunAccuracy2, &TBadgeStats::gunAccuracy3);
  } else {
    rate.Value("-", 302);  // no shot fired, as the other lines show nothing done
  }
  rate.Value(texts[f.gunSoldierKill ? kYesText : kNoText], 374);
  if (f.gunSoldierKill) {
    rate.Pay("solder_kill", 0, false, true, 374);
    rate.Earn(&TBadgeStats::gunSoldierKills);
  }
  rate.Value(texts[f.gunVehicleKill ? kYesText : kNoText], 338);
  if (f.gunVehicleKill) {
    rate.Pay("technic_kill", 0, false, true, 338);
    rate.Earn(&TBadgeStats::gunVehicleKills);
  }
  rate.Combos(f);
  if (f.bombsDropped > 0) {
    // The mean of the per-bomb accuracies: a sum of 150 over 2 bombs gives 75%.
    const double accuracy = f.bombAccuracySum / f.bombsDropped;
    rate.Value(Percent(accuracy), 217);
    rate.EarnTier(rate.Pay("bomb_accuraty", accuracy + 0.5, true, false, 217), &TBadgeStats::bombAccuracy1,
                  &TBadgeStats::bombAccuracy2, &TBadgeStats::bombAccuracy3);
  } else {
    rate.Value("-", 217);
  }
  if (f.rams > 0) {
    rate.Value(std::to_string(f.rams), 580);
    rate.Pay("taran", 0, false, false, 580);
    rate.Earn(&TBadgeStats::rams);
  } else {
    rate.Value("-", 580);
  }
  // Highlighted units cost points in hardcore; nothing is shown for it.
  if (user.options.highlightUnits && hardcore) bonus.Apply("highlight", 0, false, out.wp, out.mp, out.up);
  SetColor(255, 255, 255);

  // An award needs all three targets. GrantAward works on a copy of the bits, and a quick mission
  // discards that copy.
  if (major && second && additional) {
    int64_t bits = user.awardBits;
    out.award = GrantAward(awards, user.mission, bits, true);
    if (!quickMission) user.awardBits = bits;
  }
  if (user.missionResult == 3) {
    // Result 3 costs one aircraft for each missed major or second target, so missing both asks for
    // 2; a quick mission only reports the count and leaves the user unchanged.
    const int wanted = (major ? 0 : 1) + (second ? 0 : 1);
    out.aircraftLost = quickMission ? wanted : LoseAircraft(user, wanted);
  }
  // Campaign missions 4, 8, 12 and so on give an extra aircraft, but not in hardcore.
  out.extraAircraft = user.mission > 0 && user.mission % 4 == 0 && !hardcore;
  // The campaign is lost when no aircraft remain after the losses above, unless an extra aircraft
  // is coming.
  out.campaignLost = !quickMission && !out.extraAircraft && user.planesInMission + user.plane.SVX4 <= 0;
  return out;
}

void AcceptRating(TUser& user, const TPostFlightRating& r) {
  WriteCampaignLog("Vx4s on mission end: " + std::to_string(user.plane.SVX4 + user.planesInMission));
  // The extra aircraft is capped at 255 so the byte reserve cannot wrap to 0; the log line above
  // counts the aircraft before it is added.
  if (r.extraAircraft) user.plane.SVX4 = static_cast<uint8_t>(std::min(user.plane.SVX4 + 1, 255));
  user.plane.wpBalance += r.wp;
  user.plane.mpBalance += r.mp;
  user.plane.upBalance += r.up;
  if (r.extraAircraft) WriteCampaignLog("Gets 1 life(s)");
  if (r.wp != 0) WriteCampaignLog("Gets " + std::to_string(r.wp) + " WP point(s)");
  if (r.mp != 0) WriteCampaignLog("Gets " + std::to_string(r.mp) + " MP point(s)");
  if (r.up != 0) WriteCampaignLog("Gets " + std::to_string(r.up) + " UP point(s)");
  WriteCampaignLog("Bombs dropped: " + std::to_string(user.flight.bombsDropped));
  // Badge counts join the profile only here, so a replayed or quick mission adds none.
  AddBadgeStats(user.stats, r.badges);
}
