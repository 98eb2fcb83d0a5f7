// The input script reader (POKERONE_INPUT) on any bytes. A script it takes holds only entries
// within the ranges the kit indexes with; written back in the reader's own form, every entry
// reads back the same.
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "platform/kit_core_shared.h"

namespace {

using kit::InputScriptEntry;

// One entry as a line of the script's form; texts quoted with their escapes.
std::string EntryLine(const InputScriptEntry& e) {
  std::string line = "frames " + std::to_string(e.first) + "-" + std::to_string(e.last);
  if (e.hasPumps)
    line += " pumps " + std::to_string(e.pumpFirst) + "-" + std::to_string(e.pumpLast);
  switch (e.kind) {
  case InputScriptEntry::Key: line += " key " + std::to_string(e.value); break;
  case InputScriptEntry::Pad:
    line += " pad " + std::to_string(static_cast<uint32_t>(e.value));
    break;
  case InputScriptEntry::Stick:
    line += " stick " + std::to_string(e.stickX) + " " + std::to_string(e.stickY);
    break;
  case InputScriptEntry::Text:
    line += " text \"";
    for (char c : e.text) {
      if (c == '"' || c == '\\') line += '\\';
      if (c == '\n') line += "\\n";
      else line += c;
    }
    line += '"';
    break;
  }
  return line;
}

bool SameEntry(const InputScriptEntry& a, const InputScriptEntry& b) {
  return a.kind == b.kind && a.first == b.first && a.last == b.last && a.hasPumps == b.hasPumps &&
         (!a.hasPumps || (a.pumpFirst == b.pumpFirst && a.pumpLast == b.pumpLast)) &&
         a.value == b.value && a.stickX == b.stickX && a.stickY == b.stickY && a.text == b.text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string source(reinterpret_cast<const char*>(data), size);
  kit::InputScript script;
  std::string error;
  if (!kit::ParseInputScript(source, &script, &error)) {
    // Refused: nothing kept, and the message names the line.
    FUZZ_CHECK(script.entries.empty());
    FUZZ_CHECK(error.rfind("input script line ", 0) == 0);
    return 0;
  }
  std::string again;
  for (const InputScriptEntry& e : script.entries) {
    FUZZ_CHECK(e.first >= 1 && e.first <= e.last);
    FUZZ_CHECK(!e.hasPumps || (e.pumpFirst >= 0 && e.pumpFirst <= e.pumpLast));
    if (e.kind == InputScriptEntry::Key) FUZZ_CHECK(e.value >= 0 && e.value < kit::kKeyCodeCount);
    if (e.kind == InputScriptEntry::Stick)
      FUZZ_CHECK(e.stickX >= -1000 && e.stickX <= 1000 && e.stickY >= -1000 && e.stickY <= 1000);
    again += EntryLine(e) + "\n";
  }
  // The frames the entries name, as the kit computes them.
  kit::ScriptFrame frame;
  for (size_t i = 0; i < script.entries.size() && i < 16; ++i) {
    const InputScriptEntry& e = script.entries[i];
    kit::ComputeScriptFrame(script, e.last, e.hasPumps ? e.pumpFirst : 0, &frame);
    if (e.kind == InputScriptEntry::Key) FUZZ_CHECK(frame.keys[e.value]);
  }
  kit::InputScript back;
  FUZZ_CHECK(kit::ParseInputScript(again, &back, &error));
  FUZZ_CHECK(back.entries.size() == script.entries.size());
  for (size_t i = 0; i < back.entries.size(); ++i)
    FUZZ_CHECK(SameEntry(back.entries[i], script.entries[i]));
  return 0;
}
