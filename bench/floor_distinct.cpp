// What the distinct-variables program of bench/gen_interp.py costs at the least on this
// machine, in two steps: reading each assignment "$name=digits;" and printing byte for byte
// what tamburk prints for it, and nothing else (--print-only); and that, keeping each name
// and value under an index by name as tamburk does (the same slot format, hash and 2 MiB
// pages, and each slot fetched into the cache well before it is probed). Against cat's time they
// show how much of tamburk's ratio the output alone and the store alone account for. It reads
// komando1 in the working directory, as tamburk does, and understands nothing but that program's
// shape.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

#include "common/pages.h"

namespace {

template <class T>
using BigPages = common::BigAllocator<T>;

std::uint32_t hash(std::string_view t) {
  std::uint64_t h = 14695981039346656037u;
  for (unsigned char c : t) h = (h ^ c) * 1099511628211u;
  return static_cast<std::uint32_t>(h ^ (h >> 32));
}

struct Assignment {
  std::string_view name, value;
  std::uint32_t hash;
};

// Names and values one after the other; a slot holds the entry's number + 1 (low half) and
// the name's hash (high half), as tamburk's index does.
struct Store {
  std::vector<char, BigPages<char>> texts;
  std::vector<std::uint64_t, BigPages<std::uint64_t>> entries;  // offset << 16 | name length
  std::vector<std::uint64_t, BigPages<std::uint64_t>> slots =
      std::vector<std::uint64_t, BigPages<std::uint64_t>>(1 << 16);

  std::string_view name(std::uint64_t e) const { return {&texts[e >> 16], e & 0xFFFF}; }
  void prefetch(std::uint32_t h) const { __builtin_prefetch(&slots[h & (slots.size() - 1)]); }
  void put(const Assignment& a) {
    if (2 * (entries.size() + 1) > slots.size()) grow();
    const std::size_t m = slots.size() - 1;
    std::size_t i = a.hash & m;
    for (; slots[i] != 0; i = (i + 1) & m) {
      const std::uint64_t s = slots[i];
      if (s >> 32 == a.hash && name(entries[(s & 0xFFFFFFFF) - 1]) == a.name) break;
    }
    const std::uint64_t e = texts.size() << 16 | a.name.size();
    texts.insert(texts.end(), a.name.begin(), a.name.end());
    texts.insert(texts.end(), a.value.begin(), a.value.end());
    if (slots[i] == 0) {
      entries.push_back(e);
      slots[i] = std::uint64_t{a.hash} << 32 | entries.size();
    } else {
      entries[(slots[i] & 0xFFFFFFFF) - 1] = e;
    }
  }
  void grow() {
    const auto old = std::move(slots);
    slots.assign(2 * old.size(), 0);
    const std::size_t m = slots.size() - 1;
    for (const std::uint64_t s : old) {
      if (s == 0) continue;
      std::size_t i = (s >> 32) & m;
      while (slots[i] != 0) i = (i + 1) & m;
      slots[i] = s;
    }
  }
};

class Output {
 public:
  ~Output() { flush(); }
  void put(std::string_view t) {
    if (buf_.size() - used_ < t.size()) flush();
    std::memcpy(buf_.data() + used_, t.data(), t.size());
    used_ += t.size();
  }

 private:
  void flush() {
    std::fwrite(buf_.data(), 1, used_, stdout);
    used_ = 0;
  }
  std::vector<char> buf_ = std::vector<char>(1 << 16);
  std::size_t used_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  const bool store_them = !(argc > 1 && std::string_view(argv[1]) == "--print-only");
  std::FILE* f = std::fopen("komando1", "rb");
  if (f == nullptr) {
    std::fputs("floor_distinct: no komando1 here\n", stderr);
    return 2;
  }
  // Read whole, at once: less work than reading in blocks as tamburk does.
  std::fseek(f, 0, SEEK_END);
  const auto size = static_cast<std::size_t>(std::ftell(f));
  std::rewind(f);
  char* const program = static_cast<char*>(common::big_alloc(size));
  const std::size_t length = std::fread(program, 1, size, f);
  std::fclose(f);

  const char* p = program;
  const char* const end = p + length;
  auto next = [&]() -> Assignment {
    while (p < end && *p != '$') ++p;
    if (p == end) return {};
    const char* name = ++p;
    while (p < end && *p != '=') ++p;
    const char* value = ++p;
    while (p < end && *p != ';') ++p;
    const std::string_view n(name, static_cast<std::size_t>(value - 1 - name));
    return {n, {value, static_cast<std::size_t>(p - value)}, hash(n)};
  };

  Store store;
  // Reserved, not touched: no copying as they fill.
  store.texts.reserve(length);
  store.entries.reserve(length / 4 + 1);
  Output out;
  // Read kAhead assignments ahead of the one stored, each fetching the slot its probe
  // will read into the cache, so that the probe finds it there: a prefetch one assignment
  // ahead comes too late to hide the miss.
  constexpr std::size_t kAhead = 16;
  Assignment ahead[kAhead];
  for (Assignment& a : ahead) {
    a = next();
    if (store_them) store.prefetch(a.hash);
  }
  for (std::size_t i = 0; !ahead[i % kAhead].name.empty(); ++i) {
    const Assignment a = ahead[i % kAhead];
    ahead[i % kAhead] = next();
    if (store_them) {
      store.prefetch(ahead[i % kAhead].hash);
      store.put(a);
    }
    out.put("promenny \n nazev:");
    out.put(a.value);
    out.put(" , hodnota: , scope -1 promenny \n nazev:; , hodnota: , scope 1 ");
  }
  out.put("Konec souboru.\n");
  common::big_free(program, size);
  return 1;  // as tamburk's run ends: at the end of the file
}
