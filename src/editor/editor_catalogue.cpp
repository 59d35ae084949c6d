// The unit catalogue: every definition file by side and category, shown
// seven files to a page, and taking a unit from it.
#include <algorithm>

#include "base/process_state.h"
#include "editor/editor.h"
#include "res/pak.h"
#include "world/unit_classes.h"

namespace {

// Compares the last four characters without regard to letter case, so "Tank.OBJ" matches; names
// shorter than four characters never match.
bool HasObjExtension(const std::string& name) {
  if (name.size() < 4) return false;
  std::string tail = name.substr(name.size() - 4);
  std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return std::tolower(c); });
  return tail == ".obj";
}

// Blends each colour channel over the panel colour by the pixel's alpha and returns an opaque
// pixel. For alpha 128, a channel of 200 over the panel's 236 gives (200*128 + 236*127) / 255 =
// 217. Alpha 255 returns the pixel unchanged, and alpha 0 gives the panel colour.
uint32_t BlendOverPanel(uint32_t argb) {
  const uint32_t a = argb >> 24;
  if (a == 255) return argb;
  auto channel = [&](int shift) {
    const uint32_t c = (argb >> shift) & 0xFF, p = (kPanelColor >> shift) & 0xFF;
    return ((c * a + p * (255 - a)) / 255) << shift;
  };
  return 0xFF000000u | channel(16) | channel(8) | channel(0);
}

// Whether the file's normal variant is listed on a page for that side and category.
bool Listed(const TGObjectPtr& def, int category, int side) {
  // A null definition (a normal variant that did not load) or one without a picture is never
  // listed. ShowCataloguePage and CountCatalogueFiles share this test, so the page count matches
  // what the pages can show.
  return def && def->pictures.image && def->side == side && KindInCategory(def->kind, category) && HasUnitClass(*def);
}

}  // namespace

// Each category takes one kind, except decorations, which take two; an unknown category matches
// nothing.
bool KindInCategory(uint8_t kind, int category) {
  switch (category) {
    case kCatPlanes:
      return kind == kKindAircraft;
    case kCatTechnics:
      return kind == kKindVehicle;
    case kCatShips:
      return kind == kKindShip;
    case kCatSolders:
      return kind == kKindSoldier;
    case kCatBuildings:
      return kind == kKindBuilding;
    case kCatDecorations:
      return kind == kKindDecoration || kind == kKindLooseObject;
    default:
      return false;
  }
}

// Buildings need sub-kind 0 or 1 and vehicles sub-kind 0 to 2; any other kind needs a value no
// higher than kKindSoldier.
bool HasUnitClass(const TGObject& def) {
  if (def.kind == kKindBuilding) return def.subKind <= 1;
  if (def.kind == kKindVehicle) return def.subKind <= 2;
  return def.kind <= kKindSoldier;
}

PixmapPtr CataloguePicture(const TGObject& def) {
  // The slot is filled with the panel colour first, so a definition without a picture, or with an
  // empty frame 0, gives a blank slot.
  auto slot = std::make_shared<TPixmap>(kSlotWidth, kSlotHeight);
  std::fill(slot->pixels.begin(), slot->pixels.end(), kPanelColor);
  if (!def.pictures.image) return slot;
  const TPixmap* frame = LockImage(*def.pictures.image, 0);
  if (!frame || frame->width <= 0 || frame->height <= 0) return slot;
  const int w = frame->width, h = frame->height;
  // Scaled down to fit when too big, otherwise centred at its own size.
  const double scale = (w > kSlotWidth || h > kSlotHeight)
                           ? std::min(static_cast<double>(kSlotWidth) / w, static_cast<double>(kSlotHeight) / h)
                           : 1.0;
  // For a 288 x 64 frame, scale is min(144/288, 64/64) = 0.5, so the output is 144 x 32 with left
  // 0 and top 16. The max with 1 keeps a very thin frame from shrinking to zero pixels.
  const int outW = std::max(1, static_cast<int>(w * scale)), outH = std::max(1, static_cast<int>(h * scale));
  const int left = (kSlotWidth - outW) / 2, top = (kSlotHeight - outH) / 2;
  for (int y = 0; y < outH; ++y)
    for (int x = 0; x < outW; ++x) {
      // Nearest-neighbour sampling maps each output pixel back through the scale. The min with the
      // last row and column keeps rounding from reading past the frame.
      const int sx = std::min(w - 1, static_cast<int>(x / scale)), sy = std::min(h - 1, static_cast<int>(y / scale));
      WritePixel(*slot, left + x, top + y, BlendOverPanel(ReadPixel(*frame, sx, sy)));
    }
  return slot;
}

void TEditor::BuildCatalogue() {
  // catalogueDefs holds pairs: index 2k is a file's normal variant and 2k+1 its winter one.
  // ShowCataloguePage and CountCatalogueFiles step through it by two and depend on this order.
  catalogueDefs.clear();
  std::vector<std::string> names;
  for (const std::string& name : ListPakDir("units"))
    if (HasObjExtension(name)) names.push_back(name);
  for (const std::string& name : names) {
    const std::string path = ResourcePrefix + "units\\" + name;
    catalogueDefs.push_back(LoadUnitDef(path, false));
    TGObjectPtr winter = LoadUnitDef(path, true);
    // An empty definition stands in for a winter variant that failed to load, so the pairs stay
    // aligned.
    catalogueDefs.push_back(winter ? winter : std::make_shared<TGObject>());
  }
}

void TEditor::ShowCataloguePage(int firstFile, int category, int side) {
  // Every slot is cleared first, so a short last page shows no entries left over from the previous
  // page.
  for (TCatalogueSlot& slot : catalogueSlots) slot = TCatalogueSlot{};
  int file = 0;
  int row = 0;
  // firstFile counts listed files only, not entries of catalogueDefs. With firstFile 7, the first
  // seven listed files are skipped and the next seven fill the rows. The loop stops after
  // kCatalogueSlots / 2 rows.
  for (size_t i = 0; i + 1 < catalogueDefs.size() && row < kCatalogueSlots / 2; i += 2) {
    const TGObjectPtr& normal = catalogueDefs[i];
    if (!Listed(normal, category, side)) continue;
    if (file++ < firstFile) continue;
    // Each row shows one file: normal variant left, winter variant right
    // (left empty when the winter picture is missing).
    catalogueSlots[static_cast<size_t>(row * 2)] = {normal, normal->caption, CataloguePicture(*normal)};
    const TGObjectPtr& winter = catalogueDefs[i + 1];
    if (winter && winter->pictures.image)
      catalogueSlots[static_cast<size_t>(row * 2 + 1)] = {winter, winter->caption + " winter",
                                                          CataloguePicture(*winter)};
    ++row;
  }
  // The window compares this serial to learn that the slots have changed.
  ++catalogueSerial;
}

int TEditor::CountCatalogueFiles(int category, int side) const {
  int files = 0;
  // Adds 1 for each pair whose normal variant passes the same test the pages use.
  for (size_t i = 0; i < catalogueDefs.size(); i += 2) files += Listed(catalogueDefs[i], category, side);
  return files;
}

void TEditor::TakeFromCatalogue(int slot) {
  // An index out of range or an empty slot is ignored.
  if (slot < 0 || slot >= kCatalogueSlots) return;
  const TGObjectPtr& def = catalogueSlots[static_cast<size_t>(slot)].def;
  if (!def) return;
  TUnitPtr unit = CreateUnitForDef(def);
  if (!unit) return;
  // Cancelling before the new unit is added removes an earlier half-placed unit from the level.
  CancelPlacing();  // a unit still being placed gives way to the new one
  unit->level = currentLevel.get();
  unit->dir = 1;
  unit->alive = 1;
  unit->healthPercent = 100;
  unit->health = def->maxHealth;
  unit->frame = 0;
  unit->y = 60;
  // scrollX is minus the view offset, so this places the unit in world coordinates at the canvas
  // centre, 512 of 1024. With scrollX -2000, x becomes 2512.
  unit->x = -currentLevel->scrollX + 512;
  if (def->hasContact) {
    unit->contactPoints = std::make_unique<TContactPoints>();
    unit->contactPoints->SetupPoints(static_cast<float>(def->contact1X), static_cast<float>(def->contact1Y),
                                     static_cast<float>(def->contact2X), static_cast<float>(def->contact2Y),
                                     def->singleContact != 0);
  }
  const bool steered = def->kind == kKindAircraft || def->kind == kKindShip || def->kind == kKindSoldier;
  // Aircraft, ships and soldiers start in aiMode 1, every other kind in 0.
  unit->aiMode = steered ? 1 : 0;
  // The unit stays in the level while it is being placed, so it is drawn and MouseMove moves it.
  // kPickPlacing sends the next click to PlaceOrCancel.
  currentLevel->units.push_back(unit);
  placingUnit = unit;
  pickMode = kPickPlacing;
  SetStatus(def->caption);
}
