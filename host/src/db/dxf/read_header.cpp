// The drawing-file reader: the HEADER section (the values the host keeps, the file's
// version and code page, the handle seed).
#include "reader.h"

namespace host::dxf::reading {

// Walks the HEADER section one variable at a time: a code 9 pair with the name, then its values up
// to the next code 9. Known variables go into the database's settings or, for the current layer,
// line type, styles and colour, into m_hv; the rest are kept as pairs. The version and code page
// set up m_text and so affect the text decoded after them. A value that fails to parse ends the
// walk with the error from m_st.
Acad::ErrorStatus DrawingReader::readHeader()
{
    load(m_header);
    std::size_t i = m_header.begin;
    // Clamped to the tags loaded, so the walk cannot index past m_tags.
    const std::size_t headerEnd = std::min<std::size_t>(m_header.end, m_tags.size());
    auto& d = m_db->impl();
    std::uint64_t seed = 0;
    bool sawVersion = false;
    while (i < headerEnd) {
        // Later rounds start on a code 9 because i is set to where the inner loop stopped; this
        // catches a section that opens with something else.
        if (m_tags[i].code != 9)
            return Acad::eBadDwgHeader;
        std::string_view name = trimmed(m_tags[i].value);
        std::size_t j = i + 1;
        while (j < headerEnd && m_tags[j].code != 9)
            ++j;
        const Tag* v = m_tags.data() + i + 1;
        // With i = 4 and j = 8 there are three values. n can be 0, and then v must not be read, so
        // the helpers below test it first.
        std::size_t n = j - i - 1;
        auto real = [&](double& out) {
            if (n < 1 || !parseDouble(v[0].value, out))
                m_st.fail(Acad::eBadDwgHeader);
        };
        // Goes by position, not by code; a point with two values leaves z as it was.
        auto point = [&](AcGePoint3d& p) {
            for (std::size_t k = 0; k < n && k < 3; ++k)
                if (!parseDouble(v[k].value, p[static_cast<int>(k)]))
                    m_st.fail(Acad::eBadDwgHeader);
        };
        auto text = [&]() { return n >= 1 ? m_text.decode(v[0].value) : std::wstring(); };
        auto shortValue = [&](short& out) {
            if (n < 1 || !parseInt16(v[0].value, out))
                m_st.fail(Acad::eBadDwgHeader);
        };
        if (name == "$ACADVER") {
            sawVersion = true;
            // The comparison is by characters: AC1015 sorts before AC1021 and AC1032 after it. An
            // empty version counts as older.
            std::string_view ver = n ? trimmed(v[0].value) : std::string_view();
            // AC1021 and later hold UTF-8 text; older ones the code page's.
            m_text.setUtf8(ver >= "AC1021");
        } else if (name == "$DWGCODEPAGE") {
            if (n)
                m_text.setCodePage(trimmed(v[0].value));
        } else if (name == "$HANDSEED") {
            if (n < 1 || !parseHandle(v[0].value, seed))
                m_st.fail(Acad::eBadDwgHeader);
        } else if (name == "$INSBASE") {
            point(d.insbase);
        } else if (name == "$EXTMIN") {
            point(d.extmin);
        } else if (name == "$EXTMAX") {
            point(d.extmax);
        } else if (name == "$LTSCALE") {
            real(d.ltscale);
        } else if (name == "$TEXTSIZE") {
            real(d.textsize);
        } else if (name == "$CELTSCALE") {
            real(d.celtscale);
        } else if (name == "$PDSIZE") {
            real(d.pdsize);
        } else if (name == "$PDMODE") {
            shortValue(d.pdmode);
        } else if (name == "$TILEMODE") {
            short s = 1;
            shortValue(s);
            d.tilemode = s != 0;
        } else if (name == "$CELWEIGHT") {
            short s = -1;
            shortValue(s);
            d.celweight = static_cast<AcDb::LineWeight>(s);
        } else if (name == "$CLAYER") {
            m_hv.clayer = text();
        } else if (name == "$CELTYPE") {
            m_hv.celtype = text();
        } else if (name == "$TEXTSTYLE") {
            m_hv.textstyle = text();
        } else if (name == "$DIMSTYLE") {
            m_hv.dimstyle = text();
        } else if (name == "$CECOLOR") {
            m_hv.haveColor = colorFrom(v, n, m_hv.cecolor);
        } else {
            // A variable the host does not keep goes back into the file as it came.
            d.keptHeader.emplace_back(9, std::string(name));
            // The list is flat: the name under code 9, then its values, so the next 9 starts the
            // next variable.
            for (std::size_t k = 0; k < n; ++k)
                d.keptHeader.emplace_back(v[k].code, std::string(v[k].value));
        }
        if (!m_st.ok())
            return m_st.es;
        i = j;
    }
    // The version may be absent only when m_entitiesOnly is set.
    if (!sawVersion && !m_entitiesOnly)
        return Acad::eBadDwgHeader;
    // Stays 0 if the file has no $HANDSEED.
    m_seed = seed;
    return Acad::eOk;
}

// The header's counterpart to colorCodesOf, with the same rule that 420 wins over 62. An
// unreadable number fails the read and returns false.
bool DrawingReader::colorFrom(const Tag* v, std::size_t n, AcCmColor& c)
{
    bool have = false;
    for (std::size_t k = 0; k < n; ++k) {
        if (v[k].code == 62) {
            short idx = 0;
            if (!parseInt16(v[k].value, idx)) {
                m_st.fail(Acad::eBadNumber);
                return false;
            }
            // The sign is dropped before the cap: -5 gives 5 and 400 gives 256.
            idx = static_cast<short>(std::abs(idx));
            if (idx > 256)
                idx = 256;
            c.setColorIndex(static_cast<Adesk::UInt16>(idx));
            have = true;
        }
    }
    for (std::size_t k = 0; k < n; ++k) {
        if (v[k].code == 420) {
            std::int32_t rgb = 0;
            if (!parseInt32(v[k].value, rgb)) {
                m_st.fail(Acad::eBadNumber);
                return false;
            }
            // 65280 is 0x00FF00, so it gives red 0, green 255 and blue 0.
            c.setRGB(static_cast<Adesk::UInt8>((rgb >> 16) & 255), static_cast<Adesk::UInt8>((rgb >> 8) & 255),
                     static_cast<Adesk::UInt8>(rgb & 255));
            have = true;
        }
    }
    return have;
}

}  // namespace host::dxf::reading
