// The selection engine's spatial index (see selindex.h).
#include "selindex.h"

#include <algorithm>
#include <cmath>

#include "host/db/dbdatabase.h"
#include "host/db/dbents.h"
#include "host/db/dbentity.h"
#include "host/db/dbsymtb.h"
#include "host/db/detail/changes.h"
#include "host/sim/ed.h"

namespace host::ed {
namespace {

// An entity covering more cells than this is kept aside rather than entered in each.
constexpr long kMaxCellsPerEntity = 256;
// The grid has at most this many cells a side.
constexpr int kMaxCellsPerSide = 2048;

// One index serves the whole process and covers one database at a time; of() switches it by
// rebuilding.
SelectionIndex& instance()
{
    static SelectionIndex index;
    return index;
}

// True when the block record is a layout (model or paper space).
bool isLayoutBlock(AcDbObjectId blockId)
{
    AcDbBlockTableRecord* block = nullptr;
    if (acdbOpenObject(block, blockId, AcDb::kForRead) != Acad::eOk || !block)
        return false;
    // Entities owned by ordinary block definitions are turned away by this flag, so look() leaves
    // them out of the index.
    const bool layout = block->isLayout();
    block->close();
    return layout;
}

}  // namespace

std::size_t SelectionIndex::lastLooked()
{
    return instance().m_lastHandedOut;
}

// Brings the shared index up to date before handing it out. The same pointer is not enough to keep
// it: a changed epoch also forces a rebuild. The reference is to the shared object, so a later
// call for another database changes what it holds.
SelectionIndex& SelectionIndex::of(AcDbDatabase* db)
{
    SelectionIndex& index = instance();
    if (index.m_db != db || index.m_epoch != host::db::detail::databaseEpoch())
        index.rebuild(db);
    else
        index.update(db);
    return index;
}

// Drops every entry and stops change tracking; rebuild() turns tracking on again.
void SelectionIndex::reset()
{
    instance() = SelectionIndex();
    host::db::detail::trackChanges(false);
}

// Entries of erased objects keep their number in the map, so being found there is not enough and
// alive has to be tested too.
bool SelectionIndex::find(AcDbObjectId id, Candidate& out) const
{
    auto it = m_byNumber.find(id.asOldId());
    if (it == m_byNumber.end() || !m_entries[it->second].alive)
        return false;
    out = {m_entries[it->second].id, m_entries[it->second].paper};
    return true;
}

// Reads the entity afresh into its entry. The flags are cleared first and alive is set again only
// after the tests pass, so an early return takes the entry out of every query, except when the
// entity cannot be opened.
void SelectionIndex::look(Entry& e, AcDbDatabase* db)
{
    const bool wasAlive = e.alive;
    e.boxed = e.gridded = false;
    e.alive = false;
    if (e.id.isNull() || !e.id.isValid() || e.id.isErased() || e.id.database() != db)
        return;
    AcRxClass* cls = e.id.objectClass();
    if (!cls || !cls->isDerivedFrom(AcDbEntity::desc()))
        return;
    AcDbEntity* ent = nullptr;
    if (acdbOpenAcDbEntity(ent, e.id, AcDb::kForRead) != Acad::eOk || !ent) {
        // Open for write elsewhere: it stays what it was, without a box, and is looked
        // at again when it is closed.
        e.alive = wasAlive;
        return;
    }
    // Owner and extents are copied out while the entity is open, because it is closed before its
    // owner block is opened.
    const AcDbObjectId owner = ent->ownerId();
    AcDbExtents ext;
    const bool boxed = ent->getGeomExtents(ext) == Acad::eOk;
    ent->close();
    if (!isLayoutBlock(owner))
        return;
    e.alive = true;
    e.paper = owner != db->modelSpaceId();
    e.handle = e.id.handle().value();
    // An entity without finite extents stays alive but unboxed. It is then kept aside and
    // collect() cannot rule it out, so near() returns it for every window. An infinite or NaN side
    // would also spoil the hull and the cell size in rebuild().
    if (boxed && std::isfinite(ext.minPoint().x) && std::isfinite(ext.maxPoint().x) &&
        std::isfinite(ext.minPoint().y) && std::isfinite(ext.maxPoint().y)) {
        e.boxed = true;
        e.x0 = ext.minPoint().x;
        e.y0 = ext.minPoint().y;
        e.x1 = ext.maxPoint().x;
        e.y1 = ext.maxPoint().y;
    }
}

void SelectionIndex::rebuild(AcDbDatabase* db)
{
    *this = SelectionIndex();
    m_db = db;
    m_epoch = host::db::detail::databaseEpoch();
    // Tracking starts before the entities are read, so that changes from here on reach update().
    host::db::detail::trackChanges(true);
    if (!db)
        return;
    for (const Candidate& c : drawingEntities(db)) {
        Entry e;
        e.id = c.id;
        look(e, db);
        if (!e.alive)
            continue;
        // An entity skipped above gets no number here, so a later change to it takes the path for
        // new objects in update().
        m_byNumber[e.id.asOldId()] = static_cast<std::uint32_t>(m_entries.size());
        m_entries.push_back(e);
    }
    // A square cell of about two boxes' mean size, over the boxes' hull.
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0, sum = 0;
    std::size_t boxed = 0;
    for (const Entry& e : m_entries) {
        if (!e.boxed)
            continue;
        if (boxed == 0) {
            x0 = e.x0, y0 = e.y0, x1 = e.x1, y1 = e.y1;
        } else {
            x0 = std::min(x0, e.x0), y0 = std::min(y0, e.y0);
            x1 = std::max(x1, e.x1), y1 = std::max(y1, e.y1);
        }
        sum += std::max(e.x1 - e.x0, e.y1 - e.y0);
        ++boxed;
    }
    m_gx = x0;
    m_gy = y0;
    if (boxed > 0) {
        // The largest candidate wins. For 100 boxes of mean side 1 over a hull of 1000 by 500,
        // they are 2, 1000/10 = 100 and 1000/2048, so the cell is 100 and the grid 11 by 6. The
        // added 1 gives boxes on the far edge a cell: 1000/100 is column 10. The 1e-9 floor keeps
        // the divisions defined when all boxes are one point.
        const double span = std::max({x1 - x0, y1 - y0, 1e-9});
        const double mean = sum / static_cast<double>(boxed);
        const double bySpread = span / std::sqrt(static_cast<double>(boxed));
        m_cell = std::max({2.0 * mean, bySpread, span / kMaxCellsPerSide, 1e-9});
        m_nx = std::min(kMaxCellsPerSide, static_cast<int>((x1 - x0) / m_cell) + 1);
        m_ny = std::min(kMaxCellsPerSide, static_cast<int>((y1 - y0) / m_cell) + 1);
        m_cells.assign(static_cast<std::size_t>(m_nx) * static_cast<std::size_t>(m_ny), {});
    }
    for (std::uint32_t i = 0; i < m_entries.size(); ++i)
        place(i);
}

bool SelectionIndex::cellsOf(const Entry& e, int& i0, int& j0, int& i1, int& j1) const
{
    if (!e.boxed || m_nx == 0)
        return false;
    // The numbers stay doubles until they are known to lie in the grid, since converting a double
    // too large for int is undefined.
    const double fx0 = std::floor((e.x0 - m_gx) / m_cell), fx1 = std::floor((e.x1 - m_gx) / m_cell);
    const double fy0 = std::floor((e.y0 - m_gy) / m_cell), fy1 = std::floor((e.y1 - m_gy) / m_cell);
    if (fx0 < 0 || fy0 < 0 || fx1 >= m_nx || fy1 >= m_ny)
        return false;  // outside the grid made at the last rebuild
    i0 = static_cast<int>(fx0), i1 = static_cast<int>(fx1);
    j0 = static_cast<int>(fy0), j1 = static_cast<int>(fy1);
    // A box over 16 by 16 cells makes 256 and still fits; 17 by 16 makes 272 and goes aside.
    return static_cast<long>(i1 - i0 + 1) * static_cast<long>(j1 - j0 + 1) <= kMaxCellsPerEntity;
}

// Puts a live entry either aside or into every cell its box touches. One entry may thus sit in
// many cells, which is why collect() has to drop repeats.
void SelectionIndex::place(std::uint32_t index)
{
    Entry& e = m_entries[index];
    if (!e.alive)
        return;
    int i0, j0, i1, j1;
    if (!cellsOf(e, i0, j0, i1, j1)) {
        e.gridded = false;
        m_aside.push_back(index);
        return;
    }
    e.gridded = true;
    for (int j = j0; j <= j1; ++j)
        for (int i = i0; i <= i1; ++i)
            m_cells[static_cast<std::size_t>(j) * static_cast<std::size_t>(m_nx) + static_cast<std::size_t>(i)]
                .push_back(index);
}

// Applies the recorded changes without touching the grid: changed and new entities go aside, where
// near() tests them one by one. A rebuild follows when that list has over 1024 entries and is more
// than a quarter of the total: 1025 of 4000 rebuilds, 1025 of 5000 does not.
void SelectionIndex::update(AcDbDatabase* db)
{
    bool overflowed = false;
    const std::vector<Adesk::IntDbId> changed = host::db::detail::takeChanges(overflowed);
    if (overflowed) {
        rebuild(db);
        return;
    }
    if (changed.empty())
        return;
    // The binary search below needs this order.
    std::sort(m_aside.begin(), m_aside.end());
    for (const Adesk::IntDbId number : changed) {
        AcDbObjectId id;
        id.setFromOldId(number);
        auto found = m_byNumber.find(number);
        if (found == m_byNumber.end()) {
            AcRxClass* cls = id.isNull() ? nullptr : id.objectClass();
            if (!cls || !cls->isDerivedFrom(AcDbEntity::desc()) || id.database() != db)
                continue;
            Entry e;
            e.id = id;
            look(e, db);
            if (!e.alive)
                continue;
            const auto index = static_cast<std::uint32_t>(m_entries.size());
            m_byNumber[number] = index;
            m_entries.push_back(e);
            // The new index is larger than all before it, so adding it at the end keeps the list
            // sorted.
            m_aside.push_back(index);
            continue;
        }
        // Off the grid (its old cells skip it) and aside until the next rebuild.
        Entry& e = m_entries[found->second];
        // An erased entity only loses alive; its entry is not removed, because the map, the cells
        // and the aside list refer to entries by position.
        look(e, db);
        if (!std::binary_search(m_aside.begin(), m_aside.end(), found->second)) {
            m_aside.push_back(found->second);
            std::sort(m_aside.begin(), m_aside.end());
        }
    }
    m_aside.erase(std::unique(m_aside.begin(), m_aside.end()), m_aside.end());
    for (std::uint32_t i : m_aside)
        m_entries[i].gridded = false;
    // Too much aside: every query would look at it; start again.
    if (m_aside.size() > 1024 && m_aside.size() * 4 > m_entries.size())
        rebuild(db);
}

std::vector<Candidate> SelectionIndex::all() const
{
    std::vector<std::pair<std::uint64_t, std::uint32_t>> order;
    order.reserve(m_entries.size());
    for (std::uint32_t i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].alive)
            order.emplace_back(m_entries[i].handle, i);
    // Handle order, the same as near() gives.
    std::sort(order.begin(), order.end());
    std::vector<Candidate> out;
    out.reserve(order.size());
    for (const auto& [h, i] : order)
        out.push_back({m_entries[i].id, m_entries[i].paper});
    return out;
}

void SelectionIndex::collect(std::uint32_t index, double x0, double y0, double x1, double y1,
                             std::vector<std::uint32_t>& out) const
{
    // The stamp marks entries already tested in this query, so an entity met in several cells is
    // returned once.
    if (m_seen[index] == m_stamp)
        return;
    m_seen[index] = m_stamp;
    const Entry& e = m_entries[index];
    if (!e.alive)
        return;
    // Boxes that only touch the window's edge count as hits.
    if (e.boxed && (e.x1 < x0 || e.x0 > x1 || e.y1 < y0 || e.y0 > y1))
        return;
    out.push_back(index);
}

// The corners must come in order, x0 <= x1 and y0 <= y1.
std::vector<Candidate> SelectionIndex::near(double x0, double y0, double x1, double y1) const
{
    if (m_seen.size() != m_entries.size())
        m_seen.assign(m_entries.size(), 0);
    // Raising the stamp forgets the previous query without clearing m_seen. Zero means never seen,
    // so when the counter wraps the marks are wiped and it restarts at 1.
    if (++m_stamp == 0) {
        std::fill(m_seen.begin(), m_seen.end(), 0);
        m_stamp = 1;
    }
    std::vector<std::uint32_t> hits;
    for (std::uint32_t i : m_aside)
        collect(i, x0, y0, x1, y1, hits);
    const bool usable = std::isfinite(x0) && std::isfinite(y0) && std::isfinite(x1) && std::isfinite(y1);
    if (m_nx > 0 && usable) {
        // Cell numbers, clamped before they are made integers.
        auto cell = [this](double v, double origin, int n) {
            return static_cast<int>(std::clamp(std::floor((v - origin) / m_cell), -1.0, static_cast<double>(n)));
        };
        // Clamping to -1..n leaves the loops empty for a window wholly outside. With 11 columns,
        // one far to the left gives i1 = -1 below i0 = 0, and one far to the right gives i0 = 11
        // above i1 = 10.
        const int i0 = std::max(0, cell(x0, m_gx, m_nx)), j0 = std::max(0, cell(y0, m_gy, m_ny));
        const int i1 = std::min(m_nx - 1, cell(x1, m_gx, m_nx)), j1 = std::min(m_ny - 1, cell(y1, m_gy, m_ny));
        for (int j = j0; j <= j1; ++j)
            for (int i = i0; i <= i1; ++i)
                for (std::uint32_t k :
                     m_cells[static_cast<std::size_t>(j) * static_cast<std::size_t>(m_nx) + static_cast<std::size_t>(i)])
                    if (m_entries[k].gridded)
                        collect(k, x0, y0, x1, y1, hits);
    }
    // Sorting by handle makes the result independent of cell order and of which entries are aside.
    std::sort(hits.begin(), hits.end(),
              [this](std::uint32_t a, std::uint32_t b) { return m_entries[a].handle < m_entries[b].handle; });
    m_lastHandedOut = hits.size();
    std::vector<Candidate> out;
    out.reserve(hits.size());
    for (std::uint32_t i : hits)
        out.push_back({m_entries[i].id, m_entries[i].paper});
    return out;
}

}  // namespace host::ed

// Counts what the last near() returned, not the entries it tested and dropped.
std::size_t host::sim::selectionCandidatesLooked()
{
    return host::ed::SelectionIndex::lastLooked();
}
