// CDrawPLineSegIndex: the bounding boxes of a polyline's segments, grouped in blocks of
// 16 and super-blocks of 256, so that the segments near a new one are found without
// visiting every segment. It follows a polyline that changes only at its end (vertices
// appended or removed, the bulge of the last segments set), as the polyline command's
// does; Sync brings it up to date in time proportional to the change.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include <host/arx.h>

class CDrawPLineSegIndex {
public:
    struct Box {
        double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
        void Add(const Box& b)
        {
            x0 = std::min(x0, b.x0), y0 = std::min(y0, b.y0);
            x1 = std::max(x1, b.x1), y1 = std::max(y1, b.y1);
        }
        bool Overlaps(const Box& b) const { return x0 <= b.x1 && b.x0 <= x1 && y0 <= b.y1 && b.y0 <= y1; }
    };

    // A box holding the plan segment from p to q with the bulge, grown by a margin well
    // above the host's intersection tolerance.
    static Box SegBox(const AcGePoint2d& p, const AcGePoint2d& q, double bulge)
    {
        Box b;
        b.x0 = std::min(p.x, q.x), b.x1 = std::max(p.x, q.x);
        b.y0 = std::min(p.y, q.y), b.y1 = std::max(p.y, q.y);
        const double ab = std::fabs(bulge);
        if (ab >= 1e-6) {
            const double chord = std::hypot(q.x - p.x, q.y - p.y);
            if (ab <= 1.0) {
                // At most a half circle: the arc stays within its sagitta of the chord.
                const double s = ab * chord / 2.0;
                b.x0 -= s, b.y0 -= s, b.x1 += s, b.y1 += s;
            } else {
                // More than a half circle: the whole circle's box.
                const double r = chord * (1.0 + ab * ab) / (4.0 * ab);
                const AcGeCircArc2d arc(p, q, bulge, false);
                const AcGePoint2d c = arc.center();
                b.Add(Box{c.x - r, c.y - r, c.x + r, c.y + r});
            }
        }
        const double m = 1e-6 + 1e-9 * std::max({std::fabs(b.x0), std::fabs(b.y0), std::fabs(b.x1), std::fabs(b.y1)});
        b.x0 -= m, b.y0 -= m, b.x1 += m, b.y1 += m;
        return b;
    }

    // Makes the index hold segments 0 to numVerts - 2 of the polyline.
    void Sync(const AcDbPolyline& pl)
    {
        const unsigned n = pl.numVerts();
        const std::size_t segs = n >= 2 ? n - 1 : 0;
        while (m_segs.size() > segs)
            Pop();
        // The last two segments may have changed in place (a bulge set, a vertex replaced).
        while (!m_segs.empty() && m_segs.size() + 2 > segs && !Same(pl, m_segs.size() - 1))
            Pop();
        while (m_segs.size() < segs)
            Push(pl, m_segs.size());
    }

    // Calls f(i) for every segment i whose box overlaps the box.
    template <class F>
    void Query(const Box& box, F&& f) const
    {
        for (std::size_t s = 0; s < m_super.size(); ++s) {
            if (!m_super[s].Overlaps(box))
                continue;
            const std::size_t leafEnd = std::min(m_leaf.size(), (s + 1) * kFan);
            for (std::size_t l = s * kFan; l < leafEnd; ++l) {
                if (!m_leaf[l].Overlaps(box))
                    continue;
                const std::size_t segEnd = std::min(m_segs.size(), (l + 1) * kFan);
                for (std::size_t i = l * kFan; i < segEnd; ++i)
                    if (m_segs[i].box.Overlaps(box))
                        f(i);
            }
        }
    }

    std::size_t Size() const { return m_segs.size(); }

private:
    static constexpr std::size_t kFan = 16;

    struct Seg {
        AcGePoint2d p, q;
        double bulge = 0.0;
        Box box;
    };

    static Seg Read(const AcDbPolyline& pl, std::size_t i)
    {
        Seg s;
        pl.getPointAt(static_cast<unsigned>(i), s.p);
        pl.getPointAt(static_cast<unsigned>(i + 1), s.q);
        pl.getBulgeAt(static_cast<unsigned>(i), s.bulge);
        s.box = SegBox(s.p, s.q, s.bulge);
        return s;
    }

    bool Same(const AcDbPolyline& pl, std::size_t i) const
    {
        const Seg s = Read(pl, i);
        const Seg& t = m_segs[i];
        return s.p.x == t.p.x && s.p.y == t.p.y && s.q.x == t.q.x && s.q.y == t.q.y && s.bulge == t.bulge;
    }

    void Push(const AcDbPolyline& pl, std::size_t i)
    {
        m_segs.push_back(Read(pl, i));
        const Box& b = m_segs.back().box;
        if (i % kFan == 0)
            m_leaf.push_back(Box{});
        m_leaf.back().Add(b);
        if (i % (kFan * kFan) == 0)
            m_super.push_back(Box{});
        m_super.back().Add(b);
    }

    void Pop()
    {
        m_segs.pop_back();
        const std::size_t n = m_segs.size();
        if (n % kFan == 0)
            m_leaf.pop_back();
        else {
            Box b;
            for (std::size_t i = (n / kFan) * kFan; i < n; ++i)
                b.Add(m_segs[i].box);
            m_leaf.back() = b;
        }
        if (n % (kFan * kFan) == 0)
            m_super.pop_back();
        else {
            Box b;
            for (std::size_t l = (n / (kFan * kFan)) * kFan; l < m_leaf.size(); ++l)
                b.Add(m_leaf[l]);
            m_super.back() = b;
        }
    }

    std::vector<Seg> m_segs;
    std::vector<Box> m_leaf;
    std::vector<Box> m_super;
};
