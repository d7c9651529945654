// The drawing-file reader: entities and objects of kinds the host does not model, kept
// with their pairs as read (AcDbProxyEntity, AcDbProxyObject; the writer's side is
// writeKept in write.cpp). A kind the host comes to model is built beside these, in the
// reader of its section, and stops being kept.
#include "reader.h"

#include "host/rb/groupcode.h"

namespace host::dxf::reading {

namespace {

using host::db::KeptPair;

// The codes of an entity's common properties, which the database keeps itself.
bool isEntityCommonCode(int code)
{
    switch (code) {
    case 8: case 6: case 62: case 420: case 370: case 48: case 60: case 440: case 67:
        return true;
    default:
        return false;
    }
}

KeptPair pair(const Tag& t)
{
    return KeptPair{t.code, std::string(t.value)};
}

// Copies a 102 group ("{NAME" .. "}") as it is; answers the index of its closing pair.
std::size_t copyGroup(const std::vector<Tag>& tags, std::size_t k, std::size_t end, std::vector<KeptPair>& out)
{
    out.push_back(pair(tags[k]));
    for (++k; k < end; ++k) {
        out.push_back(pair(tags[k]));
        if (tags[k].code == 102 && trimmed(tags[k].value) == "}")
            break;
    }
    return k;
}

}  // namespace

void DrawingReader::notePointer(const Tag& t)
{
    std::uint64_t h = 0;
    if (t.code >= kMinFileCode && t.code <= kMaxFileCode && host::rb::valueKind(t.code) == host::rb::ValueKind::Name &&
        parseHandle(t.value, h) && h < ~std::uint64_t(0) - 1)
        m_keptPointerCeiling = std::max(m_keptPointerCeiling, h + 1);
}

std::vector<host::db::KeptPair> DrawingReader::keptPairs(const Record& r, const Common& c, bool entity)
{
    load(r);
    std::vector<KeptPair> out;
    out.reserve(r.end - r.begin + 4);
    m_keptCommon.clear();
    const std::size_t end = std::min(c.xdataBegin, m_tags.size());
    const int handleCode = r.type == "DIMSTYLE" ? 105 : 5;
    bool sawHandle = false, sawOwner = false, sawXdict = false, sawEntity = false;
    bool commonZone = entity;  // an entity's pairs before its first subclass of its own
    for (std::size_t k = r.begin; k < end; ++k) {
        const Tag& t = m_tags[k];
        if (!sawHandle && t.code == handleCode) {
            out.push_back({host::db::kKeptOwnHandle, {}});
            sawHandle = true;
            continue;
        }
        if (t.code == 102 && trimmed(t.value) == "{ACAD_XDICTIONARY") {
            // The database keeps the extension dictionary; its group is written anew.
            while (k + 1 < end && !(m_tags[k].code == 102 && trimmed(m_tags[k].value) == "}"))
                ++k;
            out.push_back({host::db::kKeptExtDict, {}});
            sawXdict = true;
            continue;
        }
        if (t.code == 102 && trimmed(t.value).substr(0, 1) == "{") {
            k = copyGroup(m_tags, k, end, out);
            continue;
        }
        if (!sawOwner && t.code == 330) {
            if (!sawXdict) {
                out.push_back({host::db::kKeptExtDict, {}});
                sawXdict = true;
            }
            out.push_back({host::db::kKeptOwner, {}});
            sawOwner = true;
            continue;
        }
        if (entity && t.code == 100) {
            if (trimmed(t.value) == "AcDbEntity" && !sawEntity) {
                out.push_back({host::db::kKeptEntity, {}});
                sawEntity = true;
                continue;
            }
            commonZone = false;
        }
        if (commonZone && isEntityCommonCode(t.code)) {
            m_keptCommon.push_back(t);
            continue;
        }
        notePointer(t);
        out.push_back(pair(t));
    }
    // What the database keeps is written even where the file had none of it: the marks
    // follow the handle in the order files give them.
    auto insertAfterStart = [&](std::vector<KeptPair> marks) {
        std::size_t at = 0;
        while (at < out.size() && (out[at].code == host::db::kKeptOwnHandle || out[at].code == 102 ||
                                   out[at].code == host::db::kKeptExtDict || out[at].code == host::db::kKeptOwner))
            ++at;
        out.insert(out.begin() + static_cast<std::ptrdiff_t>(at), marks.begin(), marks.end());
    };
    if (!sawHandle)
        out.insert(out.begin(), KeptPair{host::db::kKeptOwnHandle, {}});
    if (!sawOwner) {
        std::vector<KeptPair> marks;
        if (!sawXdict)
            marks.push_back({host::db::kKeptExtDict, {}});
        marks.push_back({host::db::kKeptOwner, {}});
        insertAfterStart(marks);
    }
    if (entity && !sawEntity)
        insertAfterStart({{host::db::kKeptEntity, {}}});
    return out;
}

AcDbEntity* DrawingReader::makeKeptEntity(const Record& r, const Common& c)
{
    std::vector<KeptPair> pairs = keptPairs(r, c, true);
    if (r.type == "POLYLINE") {
        // Its VERTEX records and the SEQEND that closes them, each a record of its own
        // whose handle the writer gives anew and whose owner is the polyline.
        for (const Record* v = &r + 1; v < m_records.data() + m_records.size(); ++v) {
            if (v->type != "VERTEX" && v->type != "SEQEND")
                break;
            load(*v);
            pairs.push_back({0, std::string(v->type)});
            pairs.push_back({host::db::kKeptSubHandle, {}});
            pairs.push_back({host::db::kKeptSubOwner, {}});
            bool sawHandle = false, sawOwner = false;
            for (std::size_t k = v->begin; k < v->end && k < m_tags.size(); ++k) {
                const Tag& t = m_tags[k];
                if (!sawHandle && t.code == 5) {
                    sawHandle = true;
                    continue;
                }
                if (t.code == 102 && trimmed(t.value).substr(0, 1) == "{") {
                    k = copyGroup(m_tags, k, std::min<std::size_t>(v->end, m_tags.size()), pairs);
                    continue;
                }
                if (!sawOwner && t.code == 330) {
                    sawOwner = true;
                    continue;
                }
                notePointer(t);
                pairs.push_back(pair(t));
            }
            if (v->type == "SEQEND")
                break;
        }
    }
    auto* e = new AcDbProxyEntity;
    e->kept().set(std::string(r.type), std::move(pairs));
    return e;
}

void DrawingReader::keepClass(const Record& r)
{
    load(r);
    auto& kept = m_db->impl().keptClasses;
    kept.emplace_back(0, "CLASS");
    for (std::size_t k = r.begin; k < r.end && k < m_tags.size(); ++k)
        kept.emplace_back(m_tags[k].code, std::string(m_tags[k].value));
}

AcDbObject* DrawingReader::makeKeptObject(const Record& r, const Common& c)
{
    auto* o = new AcDbProxyObject;
    o->kept().set(std::string(r.type), keptPairs(r, c, false));
    return o;
}

}  // namespace host::dxf::reading
