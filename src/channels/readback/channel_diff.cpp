// SPDX-License-Identifier: GPL-3.0-or-later
#include "channels/readback/channel_diff.h"

#include <algorithm>

#include "channels/readback/program_pairing.h"

namespace bintool {
namespace {

// For each satellite of A, its partner in B.
std::vector<Partner> pairSatellites(const std::vector<ChannelSatellite>& a,
                                    const std::vector<ChannelSatellite>& b) {
    std::vector<Partner> partner(a.size());
    std::vector<bool> taken(b.size(), false);
    const auto take = [&](std::size_t i, std::size_t j) {
        partner[i].index = j;
        taken[j] = true;
    };
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
        if (a[i].name == b[i].name) {
            take(i, i);
        }
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        for (std::size_t j = 0; !partner[i].index && j < b.size(); ++j) {
            if (!taken[j] && a[i].name == b[j].name) {
                take(i, j);
            }
        }
    }
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
        if (!partner[i].index && !taken[i]) {
            take(i, i);
        }
    }
    return partner;
}

class FieldComparer {
public:
    template <typename T>
    void operator()(std::string_view field, const T& a, const T& b) {
        if (a != b) {
            changes.push_back({field, text(a), text(b)});
        }
    }
    std::vector<FieldChange> changes;

private:
    static std::string text(const std::string& s) { return s; }
    static std::string text(unsigned v) { return std::to_string(v); }
};

struct Lists {
    const ChannelList& a;
    const ChannelList& b;
    std::vector<Partner> satellitePartner;  // B's partner of each satellite of A
};

std::string ownerName(const ChannelList& list, const ChannelProgram& p) {
    return p.satellite ? "#" + list.satellites[*p.satellite].name : std::string("(none)");
}

// Owners count as the same when B's owner is the partner of A's, whatever its name now.
bool sameOwner(const Lists& lists, const ChannelProgram& a, const ChannelProgram& b) {
    if (!a.satellite || !b.satellite) {
        return a.satellite == b.satellite;
    }
    return lists.satellitePartner[*a.satellite].index == *b.satellite;
}

std::vector<FieldChange> fieldChanges(const Lists&, const ChannelSatellite& a,
                                      const ChannelSatellite& b) {
    FieldComparer c;
    c("name", a.name, b.name);
    c("longitude", unsigned{a.fields.longitude}, unsigned{b.fields.longitude});
    c("localFre1", unsigned{a.fields.localFre1}, unsigned{b.fields.localFre1});
    c("localFre2", unsigned{a.fields.localFre2}, unsigned{b.fields.localFre2});
    c("lnb12V", unsigned{a.fields.lnb12V}, unsigned{b.fields.lnb12V});
    c("tone22K", unsigned{a.fields.tone22K}, unsigned{b.fields.tone22K});
    c("diseqc", unsigned{a.fields.diseqc}, unsigned{b.fields.diseqc});
    c("diseqc12", unsigned{a.fields.diseqc12}, unsigned{b.fields.diseqc12});
    c("programCount", unsigned{a.programCount}, unsigned{b.programCount});
    return c.changes;
}

std::vector<FieldChange> fieldChanges(const Lists& lists, const ChannelProgram& a,
                                      const ChannelProgram& b) {
    FieldComparer c;
    if (!sameOwner(lists, a, b)) {
        c.changes.push_back({"satellite", ownerName(lists.a, a), ownerName(lists.b, b)});
    }
    c("name", a.name, b.name);
    c("fre", unsigned{a.fields.fre}, unsigned{b.fields.fre});
    c("symbolRate", unsigned{a.fields.symbolRate}, unsigned{b.fields.symbolRate});
    c("polarisation", std::string(a.fields.polarisation ? "V" : "H"),
      std::string(b.fields.polarisation ? "V" : "H"));
    c("videoPid", unsigned{a.fields.videoPid}, unsigned{b.fields.videoPid});
    c("audioPid", unsigned{a.fields.audioPid}, unsigned{b.fields.audioPid});
    c("pcrPid", unsigned{a.fields.pcrPid}, unsigned{b.fields.pcrPid});
    c("scramble", unsigned{a.fields.scramble}, unsigned{b.fields.scramble});
    c("hide", unsigned{a.fields.hide}, unsigned{b.fields.hide});
    c("trackMode", unsigned{a.fields.trackMode}, unsigned{b.fields.trackMode});
    c("localFre1", unsigned{a.carried.localFre1}, unsigned{b.carried.localFre1});
    c("diseqc", unsigned{a.carried.diseqc}, unsigned{b.carried.diseqc});
    c("tone22K", unsigned{a.carried.tone22K}, unsigned{b.carried.tone22K});
    return c.changes;
}

template <typename Item>
std::vector<ItemChange> compare(const Lists& lists, const std::vector<Item>& a,
                                const std::vector<Item>& b, const std::vector<Partner>& partner) {
    std::vector<ItemChange> out;
    std::vector<bool> paired(b.size(), false);
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (!partner[i].index) {
            out.push_back({ItemChange::Kind::Removed, i, std::nullopt, a[i].name, {}});
            continue;
        }
        const std::size_t j = *partner[i].index;
        paired[j] = true;
        std::vector<FieldChange> fields = fieldChanges(lists, a[i], b[j]);
        if (partner[i].moved) {
            out.push_back({ItemChange::Kind::Moved, i, j, b[j].name, std::move(fields)});
        } else if (!fields.empty()) {
            out.push_back({ItemChange::Kind::Changed, i, j, b[j].name, std::move(fields)});
        }
    }
    for (std::size_t j = 0; j < b.size(); ++j) {
        if (!paired[j]) {
            out.push_back({ItemChange::Kind::Added, std::nullopt, j, b[j].name, {}});
        }
    }
    return out;
}

}  // namespace

std::size_t ChannelDiff::count(const std::vector<ItemChange>& items, ItemChange::Kind kind) const {
    return static_cast<std::size_t>(std::count_if(
        items.begin(), items.end(), [kind](const ItemChange& c) { return c.kind == kind; }));
}

ChannelDiff compareChannelLists(const ChannelList& a, const ChannelList& b) {
    const Lists lists{a, b, pairSatellites(a.satellites, b.satellites)};
    return {compare(lists, a.satellites, b.satellites, lists.satellitePartner),
            compare(lists, a.programs, b.programs, pairPrograms(a, b, lists.satellitePartner))};
}

}  // namespace bintool
