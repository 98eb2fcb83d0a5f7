// The start's plan: each kind's files told from a look at their first bytes, then admitted, the
// cheapest first, within what the ledger leaves the kind and what its memory budget has left; and
// what the lines about the files left out say of them.
#include "kit_start_plan.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <utility>
#include <vector>

#include "kit.h"
#include "kit_data_files.h"
#include "kit_internal.h"

namespace kit {
namespace {

constexpr int64_t kHuge = int64_t(1) << 61;

// A kind's files as the plan's looks told them: each file once, how many slots name it, and what
// it costs. Every kind is told before any is decided, so that a kind decided earlier holds back for
// the later ones what their files ask, no more.
struct ToldKind {
  bool told = false, decided = false;
  std::vector<std::string> names;
  std::vector<int> listings;
  std::vector<FileCost> costs;
  std::vector<size_t> lengths;
  std::vector<char> toldMost; // told the most its length could hold, not looked at whole
  int favoured = -1; // the file looked at and admitted first (-1: none)
  int64_t ask = -1;  // the work its files ask of the allowance (-1: not yet worked out)
};

// Which of a kind's files are admitted: the reason each of the others is left out, and what the
// admitted ones reserve.
struct Admission {
  std::vector<const char*> leftOut; // by file: null when admitted
  int64_t work = 0, once = 0;
  bool anyLeftForWork = false;
};

// What all of a kind's files would take of the allowance and hold of its memory together: every
// load's work and kept memory, the work done once and the memory held for the costliest, the
// largest peak of a load; and how many loads.
struct KindTotals {
  int64_t work = 0, once = 0, keptBytes = 0, peakBytes = 0, heldBytes = 0, loads = 0;
  int64_t Memory() const { return std::min<int64_t>(keptBytes + peakBytes + heldBytes, kHuge); }
};

struct StartPlan {
  ToldKind told[kKinds];
  std::unordered_map<std::string, PlannedFile> plans; // by the path the game gives
  long long looks = 0;
  // The bytes of the music files the plan looked at whole so far.
  uint64_t lookedWhole = 0;
  // Whether the files a kind's plan left out for the allowance would have fitted had the kinds
  // planned before it taken none of it.
  bool leftForEarlierKinds[kKinds] = {false, false, false};
  // The memory the files of a kind would have held together, and the memory its budget had left
  // when it was planned.
  int64_t memoryAsked[kKinds] = {0, 0, 0}, memoryHad[kKinds] = {0, 0, 0};
  // The part of their size, in hundredths, at which all of a kind's files would fit both its
  // memory and its part of the allowance (100: they fit as they are).
  int fitPercent[kKinds] = {100, 100, 100};
};
StartPlan g_StartPlan;
uint64_t g_WholeLooksForTests = 0;
uint64_t WholeLooksBytes() { return g_WholeLooksForTests > 0 ? g_WholeLooksForTests : kWholeLooksBytes; }

// The tests' watcher of the plan's looks.
void (*g_LookWatcher)(long long look) = nullptr;

int KindIndex(DataShare share) { return int(share); }

// The memory a kind's budget has left for the plan.
int64_t MemoryLeftOf(DataShare share) {
  switch (share) {
  case DataShare::kPictures: return PictureMemoryLeft() - kSheetCellsBytes;
  case DataShare::kMusic: return MusicMemoryLeft();
  default: return SoundMemoryLeft();
  }
}

// A file's cost times the slots that name it, held below what any ledger could take.
int64_t TimesListed(int64_t value, int listed) { return std::min<int64_t>(value, kHuge / 256) * listed; }

// Admits a kind's files in `order` (the favoured file first when there is one) while each fits
// what is left of `pool` and of `memory`; the first that does not, and every file after it, is
// left out (the favoured file is left out alone when it does not fit). A file's loads (its
// listings) are counted each; the work done once for the kind and the memory held for its
// costliest file count once, at the most of any admitted file.
Admission Select(const ToldKind& kind, const std::vector<int>& order, int64_t pool, int64_t memory) {
  Admission a;
  a.leftOut.assign(kind.names.size(), nullptr);
  int64_t kept = 0, peak = 0, held = 0;
  bool full = false;
  for (const int f : order) {
    const FileCost& c = kind.costs[size_t(f)];
    const int listed = kind.listings[size_t(f)];
    const bool fitsWork = a.work + TimesListed(c.work, listed) + std::max(a.once, c.onceWork) <= pool;
    const bool fitsMemory = kept + TimesListed(c.keptBytes, listed) + std::max(peak, c.peakBytes) +
                                std::max(held, c.onceBytes) <=
                            memory;
    if (!full && fitsWork && fitsMemory) {
      a.work = std::min<int64_t>(a.work + TimesListed(c.work, listed), kHuge);
      a.once = std::max(a.once, c.onceWork);
      kept = std::min<int64_t>(kept + TimesListed(c.keptBytes, listed), kHuge);
      peak = std::max(peak, c.peakBytes);
      held = std::max(held, c.onceBytes);
    } else {
      full = full || f != kind.favoured;
      a.leftOut[size_t(f)] = fitsWork ? kLeftForMemoryReason : kLeftUnreadReason;
      if (!fitsWork) a.anyLeftForWork = true;
    }
  }
  return a;
}

// The kind's files in the order they are admitted: the favoured file first, then by `key` (the
// cheapest first). Between files of equal key the cheaper in work goes first, then the cheaper in
// memory, so that the same files are admitted whichever slots hold them; only files equal in both
// go by their slots, the earlier first.
std::vector<int> OrderOf(const ToldKind& kind, const std::vector<double>& key) {
  std::vector<int> order(kind.names.size());
  for (size_t f = 0; f < order.size(); ++f) order[f] = int(f);
  const int favoured = kind.favoured;
  auto costs = [&kind](int f) {
    const FileCost& c = kind.costs[size_t(f)];
    return std::make_pair(c.work + c.onceWork, c.keptBytes + c.peakBytes + c.onceBytes);
  };
  std::stable_sort(order.begin(), order.end(), [&key, &costs, favoured](int a, int b) {
    if (a == favoured || b == favoured) return a == favoured && b != favoured;
    if (key[size_t(a)] != key[size_t(b)]) return key[size_t(a)] < key[size_t(b)];
    return costs(a) < costs(b);
  });
  return order;
}

// The totals of a kind's files, each counted as many times as slots name it.
KindTotals TotalsOf(const std::vector<FileCost>& costs, const std::vector<int>& listings) {
  KindTotals t;
  for (size_t f = 0; f < costs.size(); ++f) {
    const FileCost& c = costs[f];
    t.loads += listings[f];
    t.work = std::min<int64_t>(t.work + TimesListed(c.work, listings[f]), kHuge);
    t.once = std::max(t.once, c.onceWork);
    t.keptBytes = std::min<int64_t>(t.keptBytes + TimesListed(c.keptBytes, listings[f]), kHuge);
    t.peakBytes = std::max(t.peakBytes, c.peakBytes);
    t.heldBytes = std::max(t.heldBytes, c.onceBytes);
  }
  return t;
}

// Decides which of a kind's files are read, with `pool` of the allowance and `memory` of its
// budget: the cheapest first, by the parts a load takes of what the kind's files ask more of than
// there is. The memory is looked at first: the files its budget holds, the cheapest in it first,
// are all admitted when their work fits the pool; otherwise the work is scarce too, and a file's
// cost is its part of both.
Admission Admit(const ToldKind& kind, int64_t pool, int64_t memory) {
  const size_t n = kind.names.size();
  const bool memoryScarce = TotalsOf(kind.costs, kind.listings).Memory() > memory;
  const double memoryUnit = double(std::max<int64_t>(memory, 1)), workUnit = double(std::max<int64_t>(pool, 1));
  std::vector<double> key(n, 0.0);
  for (size_t f = 0; f < n; ++f) {
    const FileCost& c = kind.costs[f];
    if (memoryScarce) key[f] = double(c.keptBytes + c.peakBytes + c.onceBytes) / memoryUnit;
  }
  Admission a = Select(kind, OrderOf(kind, key), kHuge, memory);
  if (a.work + a.once > pool) {
    for (size_t f = 0; f < n; ++f) {
      const FileCost& c = kind.costs[f];
      key[f] += double(c.work + c.onceWork) / workUnit;
    }
    a = Select(kind, OrderOf(kind, key), pool, memory);
  }
  return a;
}

// What a kind's files ask of the allowance: the work of those its memory budget holds, when they
// were all planned with no other limit.
int64_t AskOf(int k) {
  ToldKind& t = g_StartPlan.told[k];
  if (t.ask < 0) {
    const Admission a = Admit(t, kHuge, std::max<int64_t>(MemoryLeftOf(DataShare(k)), 0));
    t.ask = std::min<int64_t>(a.work + a.once, kHuge);
  }
  return t.ask;
}

// The kind's costs as the line of files left for its memory counts them: a file told the most its
// length could hold as the densest of the kind's files told exactly, byte for byte (smaller, as
// the line asks, it would be looked at whole).
std::vector<FileCost> AdvisedCosts(const ToldKind& kind) {
  std::vector<FileCost> costs = kind.costs;
  double work = -1, once = 0, kept = 0, peak = 0, held = 0;
  for (size_t f = 0; f < costs.size(); ++f) {
    if (kind.toldMost[f] || kind.lengths[f] == 0) continue;
    const FileCost& c = costs[f];
    const double bytes = double(kind.lengths[f]);
    work = std::max(work, double(c.work - kWorkPerFile) / bytes);
    once = std::max(once, double(c.onceWork) / bytes);
    kept = std::max(kept, double(c.keptBytes) / bytes);
    peak = std::max(peak, double(c.peakBytes) / bytes);
    held = std::max(held, double(c.onceBytes) / bytes);
  }
  if (work < 0) return costs; // none told exactly
  for (size_t f = 0; f < costs.size(); ++f) {
    if (!kind.toldMost[f]) continue;
    const double bytes = double(kind.lengths[f]);
    auto at = [bytes](double rate) { return int64_t(std::ceil(rate * bytes)); };
    costs[f].work = kWorkPerFile + at(work);
    costs[f].onceWork = at(once);
    costs[f].keptBytes = at(kept);
    costs[f].peakBytes = at(peak);
    costs[f].onceBytes = at(held);
  }
  return costs;
}

// The part of their size, in hundredths, at which all of a kind's files would be admitted, as the
// line of files left for its memory says it, from `all` their advised costs (AdvisedCosts). A
// file's memory and work follow its size (a picture's pixels, a sound's length, a track's events)
// but for the work every load costs whatever its size and the work done once for the kind (taken
// whole, which can only tell a smaller part): files that much smaller would all be admitted. A
// later kind's smaller files may ask for its whole share, which the kinds before it then leave.
int FitPercent(DataShare share, const KindTotals& all, int64_t pool, int64_t memory) {
  const int64_t workAsked = std::min<int64_t>(all.work + all.once, kHuge);
  const int64_t fixed = std::min<int64_t>(WorkOf(uint64_t(all.loads), kWorkPerFile) + all.once, workAsked);
  const int64_t room = std::max(pool, StartWorkShare(share));
  const double byMemory = all.Memory() > 0 ? double(memory) / double(all.Memory()) : 1.0;
  const double byWork = workAsked > fixed ? double(room - std::min(room, fixed)) / double(workAsked - fixed)
                                          : room >= fixed ? 1.0 : 0.0;
  return int(std::min(100.0, std::floor(std::min(byMemory, byWork) * kFitMargin * 100)));
}

// Whether the kinds decided before kind k took what the files it left out for the allowance
// needed: had those kinds taken none of it, every one of them would have been admitted (not left
// out for the memory budget instead).
bool EarlierKindsTookIt(int k, const Admission& a, int64_t pool, int64_t memory) {
  const ToldKind& kind = g_StartPlan.told[k];
  int64_t earlier = 0;
  for (int before = 0; before < k; ++before) earlier += StartWorkReserved(DataShare(before));
  if (!a.anyLeftForWork || earlier <= 0) return false;
  const Admission without = Admit(kind, pool + earlier, memory);
  for (size_t f = 0; f < kind.names.size(); ++f)
    if (a.leftOut[f] == kLeftUnreadReason && without.leftOut[f] != nullptr) return false;
  return true;
}

// Decides kind k, told to the plan: it may spend what is left of the allowance but what is held
// back for the kinds after it, and what its memory budget has left. Its files' plans are stored for their loads,
// its admitted files' work is reserved, and what the lines say of the files left out worked out.
void DecideKind(int k) {
  StartPlan& p = g_StartPlan;
  ToldKind& kind = p.told[k];
  const DataShare share = DataShare(k);
  const int64_t pool =
      std::max<int64_t>(StartWorkAllowance() - WorkHeldForKindsAfter(share) - StartWorkCommitted(), 0);
  const int64_t memory = std::max<int64_t>(MemoryLeftOf(share), 0);
  const Admission a = Admit(kind, pool, memory);
  for (size_t f = 0; f < kind.names.size(); ++f) {
    PlannedFile file;
    file.share = share;
    file.cost = kind.costs[f];
    if (a.leftOut[f] != nullptr) file.leftOut = a.leftOut[f];
    p.plans[kind.names[f]] = std::move(file);
  }
  ReserveStartWork(share, a.work + a.once);
  const KindTotals advised = TotalsOf(AdvisedCosts(kind), kind.listings);
  p.memoryAsked[k] = advised.Memory();
  p.memoryHad[k] = memory;
  p.fitPercent[k] = FitPercent(share, advised, pool, memory);
  p.leftForEarlierKinds[k] = EarlierKindsTookIt(k, a, pool, memory);
  kind.decided = true;
  kind.costs.clear();
  kind.costs.shrink_to_fit();
}

// Lists a kind's files: each file once, however many slots name it (each of them loads it again,
// and it is counted so); the favoured file is the one the slot `favouredSlot` names.
void ListFiles(ToldKind* kind, const char* const* paths, int count, int favouredSlot) {
  std::unordered_map<std::string, int> index;
  for (int i = 0; i < count; ++i) {
    if (paths[i] == nullptr) continue;
    const auto found = index.emplace(paths[i], int(kind->names.size()));
    if (found.second) {
      kind->names.emplace_back(paths[i]);
      kind->listings.push_back(0);
    }
    ++kind->listings[size_t(found.first->second)];
    if (i == favouredSlot) kind->favoured = found.first->second;
  }
}

// The order of the looks at a kind's files: the favoured file first; for the music, the shortest
// next, so that the whole looks' bound leaves the largest songs to be told their most whatever
// their slots; for the other kinds, the order of their slots.
std::vector<int> LookOrder(const ToldKind& kind, DataShare share) {
  std::vector<int> looks(kind.names.size());
  for (size_t f = 0; f < looks.size(); ++f) looks[f] = int(f);
  const int favoured = kind.favoured;
  const std::vector<size_t>& lengths = kind.lengths;
  const bool byLength = share == DataShare::kMusic;
  std::stable_sort(looks.begin(), looks.end(), [&lengths, favoured, byLength](int a, int b) {
    if (a == favoured || b == favoured) return a == favoured && b != favoured;
    return byLength && lengths[size_t(a)] < lengths[size_t(b)];
  });
  return looks;
}

} // namespace

void DecideToldKinds() {
  for (int k = 0; k < kKinds; ++k)
    if (g_StartPlan.told[k].told && !g_StartPlan.told[k].decided) DecideKind(k);
}

int64_t WorkHeldForKindsAfter(DataShare share) {
  int64_t held = 0;
  for (int k = KindIndex(share) + 1; k < kKinds; ++k) {
    const ToldKind& t = g_StartPlan.told[k];
    if (t.decided) continue;
    held += t.told ? std::min(StartWorkShare(DataShare(k)), AskOf(k)) : StartWorkShare(DataShare(k));
  }
  return held;
}

const PlannedFile* FindPlannedFile(DataShare share, const char* path) {
  const StartPlan& p = g_StartPlan;
  if (path == nullptr || p.plans.empty()) return nullptr;
  const auto found = p.plans.find(path);
  return found != p.plans.end() && found->second.share == share ? &found->second : nullptr;
}

void ResetStartPlan() { g_StartPlan = StartPlan(); }

void ForgetStartPlans() { g_StartPlan.plans.clear(); }

void SetWholeLooksBytesForTests(uint64_t bytes) { g_WholeLooksForTests = bytes; }

void WatchPlanLooks(void (*watcher)(long long look)) { g_LookWatcher = watcher; }

// Tells the plan a kind's files, looked at in turn (LookOrder). A stop request is heard between
// two looks: the files not looked at are left out. The kind is decided once every kind is told,
// at the first load or question that needs it.
void PlanKind(DataShare share, const char* const* paths, int count, int favouredSlot) {
  StartPlan& p = g_StartPlan;
  const int k = KindIndex(share);
  ToldKind& kind = p.told[k];
  kind = ToldKind(); // told once its looks are done: until then its whole share is held back
  ListFiles(&kind, paths, count, favouredSlot);
  const size_t n = kind.names.size();
  kind.lengths.assign(n, 0);
  kind.toldMost.assign(n, 0);
  if (share == DataShare::kMusic)
    for (size_t f = 0; f < n; ++f) kind.lengths[f] = DataFileLength(kind.names[f].c_str());
  kind.costs.assign(n, FileCost());
  // One buffer for every look, large enough for a song looked at whole, so that the looks at a
  // folder of long songs take fresh memory once.
  std::vector<unsigned char> buffer;
  buffer.reserve(share == DataShare::kMusic ? kWholeSurveyBytes : kFirstReadBytes);
  bool stopped = false;
  for (const int f : LookOrder(kind, share)) {
    if (!stopped && g_LookWatcher != nullptr) g_LookWatcher(++p.looks);
    stopped = stopped || StopSignalled();
    if (stopped) {
      kind.costs[size_t(f)].work = kHuge; // the start ends: nothing more is read
      continue;
    }
    // The look at each file is counted to its kind's time, judged against the reading it did and
    // the file's share of the two opens. A song is looked at whole while the kind's whole looks
    // stay within their bound.
    TakeFileInHand(share, nullptr);
    const uint64_t bound = WholeLooksBytes();
    const uint64_t wholeLeft = share == DataShare::kMusic && bound > p.lookedWhole ? bound - p.lookedWhole : 0;
    const LookedFile looked = LookAtDataFile(kind.names[size_t(f)].c_str(), share,
                                             size_t(std::min<uint64_t>(wholeLeft, kWholeSurveyBytes)),
                                             &buffer);
    p.lookedWhole += looked.wholeBytes;
    kind.costs[size_t(f)] = looked.cost;
    kind.toldMost[size_t(f)] = looked.toldMost ? 1 : 0;
    CountLookInHand(kWorkPerFile + looked.lookWork);
  }
  TakeFileInHand(share, nullptr);
  kind.told = true;
}

} // namespace kit

int FilesMemoryAsked(int kind, long long* asked, long long* had) {
  kit::DecideToldKinds();
  const bool known = kind >= 0 && kind < kit::kKinds;
  if (asked != nullptr) *asked = known ? kit::g_StartPlan.memoryAsked[kind] : 0;
  if (had != nullptr) *had = known ? kit::g_StartPlan.memoryHad[kind] : 0;
  return known ? kit::g_StartPlan.fitPercent[kind] : -1;
}

int LeftUnreadForEarlierKinds(int kind) {
  kit::DecideToldKinds();
  return kind >= 0 && kind < kit::kKinds && kit::g_StartPlan.leftForEarlierKinds[kind] ? 1 : 0;
}

void PlanStartFiles(int kind, const char* const* paths, int count, int favouredSlot) {
  if (kind < 0 || kind >= kit::kKinds || paths == nullptr) return;
  kit::PlanKind(kit::DataShare(kind), paths, std::max(count, 0), favouredSlot);
}
