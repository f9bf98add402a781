// SPDX-License-Identifier: GPL-3.0-or-later
// Enigma2 settings made to cost time and memory, each at two sizes: the time per byte stays
// the same (bytes_per_second), so the cost grows linearly with the input.
//   a pack with many folders (and one settings folder),
//   a satellites.xml whose names refer to entities that expand a hundredfold,
//   a lamedb5 of empty lines, and one of commas;
// and a .tar.gz bomb, refused at the unpacked size limit: its time and peak memory.

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

#include "channels/enigma2/enigma2_folder.h"
#include "channels/enigma2/enigma2_lamedb.h"
#include "channels/enigma2/enigma2_satellites.h"
#include "peak_memory.h"
#include "support/zero_tar_gz.h"

namespace {

using namespace bintool;

void putLe(std::vector<std::uint8_t>& bytes, std::uint64_t value, int width) {
    for (int i = 0; i < width; ++i) {
        bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

// A .zip of stored members, written here: members named as given, each holding `data`.
std::vector<std::uint8_t> storedZip(const std::vector<std::string>& names,
                                    const std::string& data) {
    std::vector<std::uint8_t> zip, directory;
    const auto crc =
        crc32(0, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size()));
    for (const std::string& name : names) {
        const std::uint64_t offset = zip.size();
        for (auto* out : {&zip, &directory}) {
            const bool central = out == &directory;
            putLe(*out, central ? 0x02014b50 : 0x04034b50, 4);
            if (central) {
                putLe(*out, 20, 2);  // made by
            }
            putLe(*out, 20, 2);  // needed
            putLe(*out, 0, 2);   // flags
            putLe(*out, 0, 2);   // stored
            putLe(*out, 0, 4);   // time and date
            putLe(*out, crc, 4);
            putLe(*out, data.size(), 4);
            putLe(*out, data.size(), 4);
            putLe(*out, name.size(), 2);
            putLe(*out, 0, 2);  // extra
            if (central) {
                putLe(*out, 0, 2);  // comment
                putLe(*out, 0, 2);  // disk
                putLe(*out, 0, 2);  // internal attributes
                putLe(*out, 0, 4);  // external attributes
                putLe(*out, offset, 4);
            }
            out->insert(out->end(), name.begin(), name.end());
        }
        zip.insert(zip.end(), data.begin(), data.end());
    }
    const std::uint64_t directoryOffset = zip.size();
    zip.insert(zip.end(), directory.begin(), directory.end());
    putLe(zip, 0x06054b50, 4);
    putLe(zip, 0, 4);
    putLe(zip, names.size(), 2);
    putLe(zip, names.size(), 2);
    putLe(zip, directory.size(), 4);
    putLe(zip, directoryOffset, 4);
    putLe(zip, 0, 2);
    return zip;
}

// The shape that took 8 s at 25,000 folders and 211 s at 100,000 (a ZIP without ZIP64 records
// lists at most 65,535 members).
void BM_PackWithManyFolders(benchmark::State& state) {
    std::vector<std::string> names;
    for (std::int64_t i = 0; i < state.range(0); ++i) {
        names.push_back("d" + std::to_string(i) + "/x");
    }
    names.push_back("backup/etc/enigma2/lamedb");
    const std::vector<std::uint8_t> zip = storedZip(names, "eDVB services /4/\n");
    for (auto _ : state) {
        std::string lamedbName, error, lamedb;
        const auto folder = openSettingsPack(zip, "pack.zip", lamedbName, error);
        if (!folder || !folder->read(lamedbName, lamedb, error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        benchmark::DoNotOptimize(lamedb.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(zip.size()));
}
BENCHMARK(BM_PackWithManyFolders)->Arg(15000)->Arg(60000)->Unit(benchmark::kMillisecond);

// Every name refers to an entity of a hundred references (1.2 KB expanded), as much as the XML
// parser lets through: 34 KB took 20 s, 280 KB 2.9 GB.
void BM_SatellitesXmlEntityReferences(benchmark::State& state) {
    std::string xml =
        "<?xml version=\"1.0\"?><!DOCTYPE satellites [<!ENTITY a0 \"Astra 19.2E \">"
        "<!ENTITY a1 \"&a0;&a0;&a0;&a0;&a0;&a0;&a0;&a0;&a0;&a0;\">"
        "<!ENTITY a2 \"&a1;&a1;&a1;&a1;&a1;&a1;&a1;&a1;&a1;&a1;\">]>\n<satellites>\n";
    for (std::int64_t i = 0; i < state.range(0); ++i) {
        xml += "<sat name=\"&a2;\" position=\"" + std::to_string(i % 3600) + "\"/>\n";
    }
    xml += "</satellites>\n";
    for (auto _ : state) {
        std::vector<Enigma2Note> warnings;
        const auto names = parseSatellitesXml(xml, warnings);
        if (names.empty()) {
            state.SkipWithError(warnings.empty() ? "no names" : warnings.front().text().c_str());
            break;
        }
        benchmark::DoNotOptimize(names.size());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(xml.size()));
}
BENCHMARK(BM_SatellitesXmlEntityReferences)->Arg(1000)->Arg(8000)->Unit(benchmark::kMillisecond);

// A lamedb5 of `MiB` mebibytes of `filler`, then one service: 120 MiB took 2.2 GB and 30 s.
void lamedbOf(benchmark::State& state, char filler) {
    const std::string lamedb = "eDVB services /5/\n" +
                               std::string(static_cast<std::size_t>(state.range(0)) << 20, filler) +
                               "\nt:00c00000:0001:0001,s:11778000:27500000:1:3:192:2:0\n"
                               "s:0001:00c00000:0001:0001:1:0,\"Das Erste\",c:000065\n";
    for (auto _ : state) {
        std::string error;
        const auto parsed = parseLamedb(lamedb, error);
        if (!parsed || parsed->services.size() != 1) {
            state.SkipWithError("the service after the filler is missing");
            break;
        }
        state.counters["warnings"] = static_cast<double>(parsed->warnings.size());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(lamedb.size()));
}

void BM_Lamedb5EmptyLines(benchmark::State& state) {
    lamedbOf(state, '\n');
}
BENCHMARK(BM_Lamedb5EmptyLines)->Arg(30)->Arg(120)->Unit(benchmark::kMillisecond);

void BM_Lamedb5Commas(benchmark::State& state) {
    lamedbOf(state, ',');
}
BENCHMARK(BM_Lamedb5Commas)->Arg(30)->Arg(120)->Unit(benchmark::kMillisecond);

// 300 KB that unpack to 300 MiB, past the 256 MiB a pack may unpack to: it cost 540 MB and
// 3.3 s before it was refused.
void BM_TarGzBomb(benchmark::State& state) {
    const std::vector<std::uint8_t> gz = test::zeroTarGz("etc/enigma2/lamedb", 300u << 20);
    for (auto _ : state) {
        const bench::PeakMemory peak;
        std::string lamedbName, error;
        if (openSettingsPack(gz, "bomb.tar.gz", lamedbName, error) ||
            error.find("larger than 256 MiB unpacked") == std::string::npos) {
            state.SkipWithError(("not refused at the limit: " + error).c_str());
            break;
        }
        peak.report(state);
    }
    state.counters["packKiB"] = static_cast<double>(gz.size()) / 1024;
}
BENCHMARK(BM_TarGzBomb)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
