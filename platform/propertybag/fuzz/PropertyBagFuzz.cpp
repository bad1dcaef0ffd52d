// Feeds mutated byte arrays to PropertyBag::FromBytes. A bag that loads must write the same bytes
// again; anything but a ComError or a crash-free refusal is a failure.
//
//   build/bin/platform_propertybag_fuzz --seconds 180 [--seed N]
//   build/bin/platform_propertybag_fuzz --iterations 20000          (the CI smoke run)
//   build/bin/platform_propertybag_fuzz --replay FILE               (one saved input)
//
// A failing input is written to "propertybag-failure.bin" in the current folder.
//
// Half of the mutated inputs get a correct checksum, so that the reader's inner paths are reached.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/com/errors/ComError.h"
#include "platform/propertybag/PropertyBag.h"
#include "platform/propertybag/PropertyBagFormat.h"

namespace {

using qv::PropertyBag;
using qv::Variant;

// Gives three starting points: a flat bag of many value kinds, a bag that nests it beside a
// Nothing, and an empty bag. Mutations of valid bytes get further into the reader than random
// bytes would.
std::vector<std::vector<std::uint8_t>> Seeds() {
  PropertyBag flat;
  flat.Write("__KVX__DATASETSTATE", Variant(std::int32_t{3}));
  flat.Write("DDCLASS", Variant("TxDevDesc"));
  flat.Write("v", Variant(std::int16_t{1}));
  flat.Write("n", Variant::Null());
  flat.Write("d", Variant(0.5));
  flat.Write("f", Variant(1.5f));
  flat.Write("t", Variant::Date(45000.25));
  flat.Write("c", Variant::Currency(-15000));
  flat.Write("b", Variant(true));
  flat.Write("y", Variant(std::uint8_t{200}));
  flat.Write("e", Variant::Error(-5));
  flat.Write("l", Variant(std::int64_t{1} << 40));
  // The length is explicit because the text holds a zero byte, at which a plain literal would end:
  // 3 bytes up to the b and 3 more make 6.
  flat.Write("s", Variant(std::string("a\0b\xE2\x80\xA0", 6)));
  flat.Write("bytes", Variant::Bytes({1, 2, 3}));
  flat.Write("arr", Variant(qv::VariantArray{Variant(1), Variant("x"), Variant(qv::VariantArray{})}));
  PropertyBag nested;
  nested.Write("inner", Variant(std::make_shared<PropertyBag>(flat)));
  nested.Write("none", Variant::Nothing());
  return {flat.ToBytes(), nested.ToBytes(), PropertyBag().ToBytes()};
}

// Overwrites the last four bytes whatever they held, so after a cut or an insertion they may have
// been entry data. Arrays too short for a checksum stay as they are.
void FixChecksum(std::vector<std::uint8_t>& bytes) {
  if (bytes.size() < 4) return;
  const std::size_t body = bytes.size() - 4;
  const std::uint32_t crc = qv::propertybagformat::Crc32(bytes.data(), body);
  for (int i = 0; i < 4; ++i) bytes[body + i] = static_cast<std::uint8_t>(crc >> (8 * i));
}

// Works on its own copy, so the seed stays intact, and applies one to four random edits. The size
// is taken anew for each, as an earlier edit may have emptied the array.
std::vector<std::uint8_t> Mutate(std::vector<std::uint8_t> bytes, std::mt19937_64& random) {
  const int steps = 1 + static_cast<int>(random() % 4);
  for (int s = 0; s < steps; ++s) {
    const std::size_t size = bytes.size();
    switch (random() % 6) {
      case 0: if (size) bytes[random() % size] ^= static_cast<std::uint8_t>(1u << (random() % 8)); break;
      case 1: if (size) bytes[random() % size] = static_cast<std::uint8_t>(random()); break;
      case 2: if (size) bytes.resize(random() % size); break;
      // An empty array has no position to choose, and a remainder by zero must be avoided, so the
      // byte goes in at 0.
      case 3: bytes.insert(bytes.begin() + (size ? random() % size : 0), static_cast<std::uint8_t>(random())); break;
      case 4: if (size > 1) bytes.erase(bytes.begin() + random() % size); break;
      case 5: {  // a large length or count
        if (size >= 4) {
          // Leaves room for all four bytes: with a size of 10 the start lies between 0 and 6.
          const std::size_t at = random() % (size - 3);
          const std::uint32_t v = static_cast<std::uint32_t>(random() % 2 ? 0xFFFFFFFFu : random());
          std::memcpy(&bytes[at], &v, 4);
        }
        break;
      }
    }
  }
  // Comes after the edits, as any later one would spoil the checksum again.
  if (random() % 2) FixChecksum(bytes);
  return bytes;
}

enum class Outcome { Refused, Loaded, Failed };

// Only the first read may be refused. A ComError from reading back what ToBytes wrote leaves this
// function, and the loop in main counts it as a failure.
Outcome RunOne(const std::vector<std::uint8_t>& input) {
  PropertyBag bag;
  try {
    bag = PropertyBag::FromBytes(input);
  } catch (const qv::ComError&) {
    return Outcome::Refused;  // the expected answer to a damaged array
  }
  const std::vector<std::uint8_t> again = bag.ToBytes();
  const PropertyBag reread = PropertyBag::FromBytes(again);
  // Compares with the second writing rather than the input, which may rightly differ: a Single
  // holding another NaN is written back as the one quiet NaN.
  return qv::SameContents(bag, reread) && reread.ToBytes() == again ? Outcome::Loaded : Outcome::Failed;
}

}  // namespace

int main(int argc, char** argv) {
  // Negative means that no count was given and the time limit applies.
  long iterations = -1;
  double seconds = 10;
  unsigned long long seed = std::random_device{}();
  // Options are taken in pairs with their value; a last one without a value is ignored, and so is
  // an unknown pair.
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    if (option == "--replay") {
      std::ifstream file(argv[i + 1], std::ios::binary);
      const std::vector<std::uint8_t> input((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
      const bool ok = RunOne(input) != Outcome::Failed;
      std::printf("replay of %zu bytes: %s\n", input.size(), ok ? "no failure" : "FAILED");
      // Returns at once, so options after --replay have no effect.
      return ok ? 0 : 1;
    }
    if (option == "--iterations") iterations = std::atol(argv[i + 1]);
    else if (option == "--seconds") seconds = std::atof(argv[i + 1]);
    else if (option == "--seed") seed = std::strtoull(argv[i + 1], nullptr, 10);
  }
  std::mt19937_64 random(seed);
  const auto seeds = Seeds();
  const auto start = std::chrono::steady_clock::now();
  long runs = 0, loaded = 0;
  for (;; ++runs) {
    // A given count wins over the seconds, and 0 makes no run at all. The time is looked at
    // between runs only.
    if (iterations >= 0 ? runs >= iterations
                        : std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() >= seconds)
      break;
    const auto input = Mutate(seeds[random() % seeds.size()], random);
    // Stays false when RunOne throws, so an unexpected exception is handled like a failed
    // comparison.
    bool ok = false;
    try {
      const Outcome outcome = RunOne(input);
      ok = outcome != Outcome::Failed;
      if (outcome == Outcome::Loaded) ++loaded;
    } catch (const std::exception& e) {
      std::fprintf(stderr, "unexpected exception: %s\n", e.what());
    }
    if (!ok) {
      std::fprintf(stderr, "failure at run %ld (seed %llu), input of %zu bytes\n", runs, seed, input.size());
      // Saves the mutated input byte for byte, so that --replay can run it again without the seed.
      std::ofstream("propertybag-failure.bin", std::ios::binary).write(reinterpret_cast<const char*>(input.data()),
                                                                        static_cast<std::streamsize>(input.size()));
      return 1;
    }
  }
  std::printf("property bag reader: %ld runs (%ld loaded), seed %llu, no failure\n", runs, loaded, seed);
  return 0;
}
