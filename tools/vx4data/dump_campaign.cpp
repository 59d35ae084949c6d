// vx4data dump campaign: the stages exactly as the campaign loader fills
// them, as JSON.
#include <cstdio>
#include <filesystem>

#include "commands.h"
#include "gfx/stream.h"
#include "json_writer.h"
#include "screens/campaign.h"

// NAME is a plain campaign file when one exists there, otherwise the name the
// map loads ("main" reads data\main.cmp from the data set).
int DumpCampaign(const std::string& name) {
  std::error_code ec;
  if (std::filesystem::is_regular_file(name, ec)) {
    std::vector<uint8_t> bytes;
    if (!ReadWholeStream(name, bytes)) return Fail("cannot read " + name);
    std::string fault;
    campaign = ParseCampaign(bytes, &fault);
    if (!fault.empty()) std::fprintf(stderr, "vx4data: %s: %s\n", name.c_str(), fault.c_str());
  } else if (!MountLikeTheGame()) {
    return kExitFailure;
  } else if (!LoadCampaign(name)) {
    std::fprintf(stderr, "vx4data: campaign %s refused or unreadable; its stages are empty\n", name.c_str());
  }
  TJson json;
  json.Open().Open("stages", '[');
  for (const TMItem& stage : campaign) {
    json.Open().Text("frontImage", stage.frontImage).Open("messages", '[');
    for (const TMessage& m : stage.messages)
      json.Open().Text("title", m.title).Text("description", m.description).Text("reconInfo", m.reconInfo).Close();
    json.Close(']').Open("missions", '[');
    for (const TMission& m : stage.missions) {
      json.Open().Open("position").Int("x", m.position.x).Int("y", m.position.y).Close();
      json.Text("levelFile", m.levelFile).Close();
    }
    json.Close(']').Close();
  }
  json.Close(']').Close();
  std::puts(json.str().c_str());
  return 0;
}
