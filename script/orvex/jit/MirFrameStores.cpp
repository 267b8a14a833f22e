// Stores to frame words that the native generator leaves out. A register copied to its frame slot
// before each call (the reference homes that a failure's cleanup reads) needs no copy where every
// way on overwrites the word before anything can read it (a call written in place that calls
// nothing reads no frame), nor where the word holds that register's value already. The first are
// found by a backward walk over the blocks of the function, the second, among the stores left, by
// a forward walk keeping the frame words known to hold a register's value on every way there.
// The copies just before a call written in place whose own calls are all off its straight path
// move into those calls: on the straight path they neither write their words nor tell what the
// words hold.

#include "script/orvex/jit/MirInternal.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <unordered_map>

namespace {

struct Fact {
  MIR_reg_t block; // the register holding the frame block's address
  int64_t disp;
  MIR_reg_t value;
  bool operator==(const Fact&) const = default;
};
using Facts = std::vector<Fact>; // std::nullopt in a block's state: no way in seen yet

const MIR_op_t* OutputOf(const MIR_insn& in) {
  if (in.code == MIR_CALL) return in.ops[0].u.ref->proto->results.empty() ? nullptr : &in.ops[2];
  if (in.code == MIR_RET || in.code == MIR_LABEL || MirIsBranch(in.code) || !MirShape(in.code).firstIsOut)
    return nullptr;
  return &in.ops[0];
}

bool Names(const MIR_op_t& op, const std::vector<bool>& set) {
  if (op.mode == MIR_OP_REG) return set[op.u.reg - 1];
  if (op.mode != MIR_OP_MEM) return false;
  return (op.u.mem.base && set[op.u.mem.base - 1]) || (op.u.mem.index && set[op.u.mem.index - 1]);
}

using Words = std::vector<std::pair<MIR_reg_t, int64_t>>; // frame block register, displacement

class FrameStoreFinder {
public:
  FrameStoreFinder(const MirFunc& f, const std::function<bool(const MIR_insn&)>& readsNoFrame,
                   const std::function<bool(const MIR_insn&)>& callsOffItsPath)
      : f_(f), readsNoFrame_(readsNoFrame), callsOffItsPath_(callsOffItsPath) {
    FindFrameBlocks();
  }

  MirFrameStorePlan Find() {
    if (!StoresToFrame()) return {}; // only such stores are ever left out or moved
    FindFrameDerived();
    SplitBlocks();
    FindMoved();
    FindOverwritten();
    FindRepeated();
    MirFrameStorePlan plan;
    for (auto& [call, stores] : movedIntoCalls_) { // a word that holds its value already needs no copy
      std::erase_if(stores, [&](const MIR_insn* store) { return left_.count(store) != 0; });
      plan.moved.insert(stores.begin(), stores.end());
    }
    plan.unneeded = std::move(left_);
    plan.movedIntoCalls = std::move(movedIntoCalls_);
    return plan;
  }

private:
  struct Block {
    const MIR_insn* first;
    const MIR_insn* end; // the first instruction after the block
    std::vector<size_t> successors;
  };

  // The whole-word copies into frame words just before such a call, when the call is given nothing
  // that may address the frame.
  void FindMoved() {
    for (const MIR_insn* i = f_.first; i; i = i->next) {
      if (i->code != MIR_CALL || !callsOffItsPath_(*i) ||
          std::any_of(i->ops.begin() + 1, i->ops.end(), [&](const MIR_op_t& op) { return Names(op, frameDerived_); }))
        continue;
      std::vector<const MIR_insn*> stores;
      for (const MIR_insn* s = i->prev; s && IsHomeCopy(*s); s = s->prev) stores.insert(stores.begin(), s);
      if (stores.empty()) continue;
      moved_.insert(stores.begin(), stores.end());
      movedIntoCalls_[i] = std::move(stores);
    }
  }

  bool IsHomeCopy(const MIR_insn& in) const {
    if (in.code != MIR_MOV || in.ops[0].mode != MIR_OP_MEM) return false;
    const MIR_mem_t& m = in.ops[0].u.mem;
    const MIR_op_t& value = in.ops[1];
    return MirTypeSize(m.type) == 8 && !m.index && m.base && frameBlock_[m.base - 1] &&
           ((value.mode == MIR_OP_INT && value.u.i == int32_t(value.u.i)) ||
            (value.mode == MIR_OP_REG && !frameDerived_[value.u.reg - 1]));
  }

  // Words every way on from a point overwrites whole before anything may read them; std::nullopt
  // for all (after a return, the frame is gone).
  void FindOverwritten() {
    std::vector<std::optional<Words>> in(blocks_.size()); // at each block's start
    for (bool changed = true; changed;) {
      changed = false;
      for (size_t b = blocks_.size(); b-- > 0;) {
        std::optional<Words> words = After(b, in);
        for (const MIR_insn* i = Last(b); i; i = i == blocks_[b].first ? nullptr : i->prev)
          Overwritten(*i, words, nullptr);
        if (in[b] != words) in[b] = std::move(words), changed = true;
      }
    }
    for (size_t b = 0; b < blocks_.size(); ++b) {
      std::optional<Words> words = After(b, in);
      for (const MIR_insn* i = Last(b); i; i = i == blocks_[b].first ? nullptr : i->prev)
        Overwritten(*i, words, &left_);
    }
  }

  bool StoresToFrame() const {
    for (const MIR_insn* i = f_.first; i; i = i->next) {
      const MIR_op_t* out = OutputOf(*i);
      if (out && out->mode == MIR_OP_MEM && out->u.mem.base && frameBlock_[out->u.mem.base - 1]) return true;
    }
    return false;
  }

  const MIR_insn* Last(size_t b) const { return blocks_[b].end ? blocks_[b].end->prev : f_.last; }

  // The words overwritten on every way out of the block (none known when it has no way out).
  std::optional<Words> After(size_t b, const std::vector<std::optional<Words>>& in) const {
    if (blocks_[b].successors.empty()) return Last(b)->code == MIR_RET ? std::nullopt : std::optional<Words>(Words{});
    std::optional<Words> words;
    bool first = true;
    for (size_t s : blocks_[b].successors) {
      if (first) {
        words = in[s], first = false;
      } else if (in[s]) {
        if (!words) words = in[s];
        else std::erase_if(*words, [&](const auto& w) { return !Holds(*in[s], w); });
      }
    }
    return words;
  }

  // One instruction, walking backwards: a whole-word store to an overwritten word is left out.
  void Overwritten(const MIR_insn& in, std::optional<Words>& words, std::unordered_set<const MIR_insn*>* out) const {
    if (Holds(moved_, in)) return; // not on this way
    if (in.code == MIR_RET) { // the frame is gone after it, unless the result is read from it
      const bool readsFrame =
          std::any_of(in.ops.begin(), in.ops.end(), [&](const MIR_op_t& op) { return Names(op, frameDerived_); });
      words = readsFrame ? std::optional<Words>(Words{}) : std::nullopt;
      return;
    }
    const MIR_op_t* written = OutputOf(in);
    const bool frameStore = written && written->mode == MIR_OP_MEM && !written->u.mem.index && written->u.mem.base &&
                            frameBlock_[written->u.mem.base - 1];
    bool readsAll = in.code == MIR_CALL && !readsNoFrame_(in);
    for (const MIR_op_t& op : in.ops) {
      if (&op == written && frameStore) continue;
      if (op.mode == MIR_OP_MEM && !op.u.mem.index && op.u.mem.base && frameBlock_[op.u.mem.base - 1]) {
        Forget(words, op.u.mem.base, op.u.mem.disp, int64_t(MirTypeSize(op.u.mem.type))); // a load
      } else if (Names(op, frameDerived_)) {
        readsAll = true;
      }
    }
    if (readsAll) {
      words = Words{};
      return;
    }
    if (!frameStore) return;
    const MIR_mem_t& m = written->u.mem;
    const bool whole = MirTypeSize(m.type) == 8;
    if (whole && out && (!words || Holds(*words, {m.base, m.disp}))) out->insert(&in);
    if (!words) return;
    Forget(words, m.base, m.disp, int64_t(MirTypeSize(m.type)));
    if (whole) words->emplace_back(m.base, m.disp);
  }

  // A function that moves and leaves out no store needs no look-up per instruction.
  static bool Holds(const std::unordered_set<const MIR_insn*>& set, const MIR_insn& in) {
    return !set.empty() && set.count(&in) != 0;
  }

  static bool Holds(const Words& words, const std::pair<MIR_reg_t, int64_t>& word) {
    return std::find(words.begin(), words.end(), word) != words.end();
  }

  static void Forget(std::optional<Words>& words, MIR_reg_t base, int64_t disp, int64_t size) {
    if (!words) {
      words = Words{}; // of all words, those the access touches are no longer known overwritten
      return;
    }
    std::erase_if(*words, [&](const auto& w) {
      return w.first == base && w.second < disp + size && disp < w.second + 8;
    });
  }

  void FindRepeated() {
    std::vector<std::optional<Facts>> in(blocks_.size());
    in[0] = Facts{};
    for (bool changed = true; changed;) {
      changed = false;
      for (size_t b = 0; b < blocks_.size(); ++b) {
        if (!in[b]) continue;
        Facts out = *in[b];
        for (const MIR_insn* i = blocks_[b].first; i != blocks_[b].end; i = i->next) Apply(*i, out, nullptr);
        for (size_t s : blocks_[b].successors) changed = Meet(in[s], out) || changed;
      }
    }
    std::unordered_set<const MIR_insn*> repeated;
    for (size_t b = 0; b < blocks_.size(); ++b) {
      if (!in[b]) continue;
      Facts facts = *in[b];
      for (const MIR_insn* i = blocks_[b].first; i != blocks_[b].end; i = i->next) Apply(*i, facts, &repeated);
    }
    left_.insert(repeated.begin(), repeated.end());
  }

  // Frame blocks are the registers written once, by their allocation.
  void FindFrameBlocks() {
    const size_t n = f_.regs.size();
    std::vector<int> writes(n, 0);
    for (const MIR_insn* i = f_.first; i; i = i->next)
      if (const MIR_op_t* out = OutputOf(*i); out && out->mode == MIR_OP_REG) ++writes[out->u.reg - 1];
    frameBlock_.assign(n, false);
    for (const MIR_insn* i = f_.first; i; i = i->next)
      if (i->code == MIR_ALLOCA && i->ops[0].mode == MIR_OP_REG && writes[i->ops[0].u.reg - 1] == 1)
        frameBlock_[i->ops[0].u.reg - 1] = true;
  }

  // A register computed from a frame block (or from a load through one) may address the frame,
  // so a store through it or a call given it may change any frame word.
  void FindFrameDerived() {
    frameDerived_ = frameBlock_;
    for (bool changed = true; changed;) {
      changed = false;
      for (const MIR_insn* i = f_.first; i; i = i->next) {
        const MIR_op_t* out = OutputOf(*i);
        if (!out || out->mode != MIR_OP_REG || frameDerived_[out->u.reg - 1]) continue;
        for (const MIR_op_t& op : i->ops)
          if (&op != out && Names(op, frameDerived_)) {
            frameDerived_[out->u.reg - 1] = true;
            changed = true;
            break;
          }
      }
    }
  }

  void SplitBlocks() {
    std::unordered_map<const MIR_insn*, size_t> blockOfLabel;
    const MIR_insn* start = f_.first;
    for (const MIR_insn* i = f_.first; i; i = i->next) {
      const bool endsHere = !i->next || MirIsBranch(i->code) || i->code == MIR_RET || i->next->code == MIR_LABEL;
      if (!endsHere) continue;
      if (start->code == MIR_LABEL) blockOfLabel[start] = blocks_.size();
      blocks_.push_back(Block{start, i->next, {}});
      start = i->next;
    }
    for (size_t b = 0; b < blocks_.size(); ++b) {
      const MIR_insn* last = blocks_[b].end ? blocks_[b].end->prev : f_.last;
      if (MirIsBranch(last->code)) blocks_[b].successors.push_back(blockOfLabel.at(last->ops[0].u.label));
      if (last->code != MIR_JMP && last->code != MIR_RET && b + 1 < blocks_.size())
        blocks_[b].successors.push_back(b + 1);
    }
  }

  // The facts true on every way in; whether they changed.
  static bool Meet(std::optional<Facts>& in, const Facts& way) {
    if (!in) {
      in = way;
      return true;
    }
    const size_t before = in->size();
    std::erase_if(*in, [&](const Fact& fact) { return std::find(way.begin(), way.end(), fact) == way.end(); });
    return in->size() != before;
  }

  // One instruction, walking forwards; the stores left out already change nothing.
  void Apply(const MIR_insn& in, Facts& facts, std::unordered_set<const MIR_insn*>* repeated) const {
    if (Holds(left_, in)) return;
    const MIR_op_t* out = OutputOf(in);
    if (Holds(moved_, in)) { // unneeded where the word holds the value already, else the word is not known
      const MIR_mem_t& m = out->u.mem;
      const Fact fact{m.base, m.disp, in.ops[1].mode == MIR_OP_REG ? in.ops[1].u.reg : 0};
      if (fact.value && std::find(facts.begin(), facts.end(), fact) != facts.end()) {
        if (repeated) repeated->insert(&in);
        return;
      }
      std::erase_if(facts, [&](const Fact& known) {
        return known.block == m.base && known.disp < m.disp + 8 && m.disp < known.disp + 8;
      });
      return;
    }
    if (in.code == MIR_CALL) {
      for (size_t k = 1; k < in.ops.size(); ++k)
        if (&in.ops[k] != out && Names(in.ops[k], frameDerived_)) facts.clear();
    }
    if (!out) return;
    if (out->mode == MIR_OP_REG) {
      std::erase_if(facts, [&](const Fact& fact) { return fact.value == out->u.reg; });
      return;
    }
    if (out->mode != MIR_OP_MEM) return;
    const MIR_mem_t& m = out->u.mem;
    if (m.index || !m.base || !frameBlock_[m.base - 1]) {
      if (Names(*out, frameDerived_)) facts.clear();
      return;
    }
    const int64_t size = int64_t(MirTypeSize(m.type));
    const bool copy = in.code == MIR_MOV && size == 8 && in.ops[1].mode == MIR_OP_REG;
    const Fact fact{m.base, m.disp, copy ? in.ops[1].u.reg : 0};
    if (copy && repeated && std::find(facts.begin(), facts.end(), fact) != facts.end()) repeated->insert(&in);
    std::erase_if(facts, [&](const Fact& known) {
      return known.block == m.base && known.disp < m.disp + size && m.disp < known.disp + 8;
    });
    if (copy) facts.push_back(fact);
  }

  const MirFunc& f_;
  const std::function<bool(const MIR_insn&)>& readsNoFrame_;
  const std::function<bool(const MIR_insn&)>& callsOffItsPath_;
  std::unordered_set<const MIR_insn*> moved_;
  std::unordered_map<const MIR_insn*, std::vector<const MIR_insn*>> movedIntoCalls_;
  std::vector<bool> frameBlock_;
  std::vector<bool> frameDerived_;
  std::vector<Block> blocks_;
  std::unordered_set<const MIR_insn*> left_;
};

} // namespace

MirFrameStorePlan MirPlanFrameStores(const MirFunc& f, const std::function<bool(const MIR_insn&)>& readsNoFrame,
                                     const std::function<bool(const MIR_insn&)>& callsOffItsPath) {
  bool frame = false; // a function without a frame block stores into none
  for (const MIR_insn* i = f.first; i && !frame; i = i->next) frame = i->code == MIR_ALLOCA;
  if (!frame) return {};
  return FrameStoreFinder(f, readsNoFrame, callsOffItsPath).Find();
}
