// The selection engine's spatial index: the entities of the working database's layout
// blocks with their plan boxes, on a uniform grid, so that a window, crossing, polygon,
// fence or pick looks only at entities whose box meets the query's box.
//
// The index follows the drawing through the database's change log: objects closed after
// a write, added or erased are looked at again on the next query; whole-database events
// rebuild it. Entities whose box cannot be had (no extents, or open elsewhere) are kept
// aside and handed to every query, so nothing is missed.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "selset_internal.h"

class AcDbDatabase;

namespace host::ed {

class SelectionIndex {
public:
    // The index of db, brought up to date with the drawing.
    static SelectionIndex& of(AcDbDatabase* db);
    // Forgets everything (session reset).
    static void reset();

    // Every entity, in creation (handle) order.
    std::vector<Candidate> all() const;
    // The entities whose plan box meets the box [x0, x1] x [y0, y1] (world), together
    // with those kept aside, in creation order.
    std::vector<Candidate> near(double x0, double y0, double x1, double y1) const;

    // The entity of the index with that id; false when it is none of the drawing's
    // (erased, in a block definition, not an entity).
    bool find(AcDbObjectId id, Candidate& out) const;

    // How many entities the last near() handed out (a measure for tests).
    static std::size_t lastLooked();

private:
    struct Entry {
        AcDbObjectId id;
        std::uint64_t handle = 0;
        bool paper = false;
        bool alive = false;
        bool boxed = false;    // has a box
        bool gridded = false;  // its box is on the grid (else kept aside)
        double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    };

    void rebuild(AcDbDatabase* db);
    void update(AcDbDatabase* db);
    void look(Entry& e, AcDbDatabase* db);
    void place(std::uint32_t index);
    bool cellsOf(const Entry& e, int& i0, int& j0, int& i1, int& j1) const;
    void collect(std::uint32_t index, double x0, double y0, double x1, double y1,
                 std::vector<std::uint32_t>& out) const;

    AcDbDatabase* m_db = nullptr;
    std::uint64_t m_epoch = 0;
    std::vector<Entry> m_entries;
    std::unordered_map<Adesk::IntDbId, std::uint32_t> m_byNumber;
    std::vector<std::uint32_t> m_aside;  // entries not on the grid
    // Grid over [m_gx, m_gx + m_nx * m_cell) x [m_gy, ...).
    double m_gx = 0, m_gy = 0, m_cell = 1;
    int m_nx = 0, m_ny = 0;
    std::vector<std::vector<std::uint32_t>> m_cells;
    mutable std::vector<std::uint32_t> m_seen;  // stamp per entry for one query
    mutable std::uint32_t m_stamp = 0;
    mutable std::size_t m_lastHandedOut = 0;
};

}  // namespace host::ed
