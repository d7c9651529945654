// Selection filters (see ssfilter_internal.h).
#include "ssfilter_internal.h"

#include <cwctype>

#include "host/rb/resbuf.h"
#include "wcmatch_internal.h"

namespace host::ed {
namespace {

std::wstring upper(const ACHAR* s)
{
    std::wstring out = s ? s : L"";
    for (wchar_t& c : out)
        c = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c)));
    return out;
}

bool isRelational(const std::wstring& op)
{
    for (const wchar_t* known : {L"*", L"=", L"!=", L"/=", L"<>", L"<", L"<=", L">", L">=", L"&", L"&="})
        if (op == known)
            return true;
    return false;
}

bool isUnequal(const std::wstring& op)
{
    return op == L"!=" || op == L"/=" || op == L"<>";
}

bool compare(const std::wstring& op, int have, int want)
{
    if (op == L"*") return true;
    if (op == L"=") return have == want;
    if (isUnequal(op)) return have != want;
    if (op == L"<") return have < want;
    if (op == L"<=") return have <= want;
    if (op == L">") return have > want;
    if (op == L">=") return have >= want;
    if (op == L"&") return (have & want) != 0;
    return (have & want) == want;  // "&="
}

}  // namespace

SelectionFilter::Parse SelectionFilter::read(const resbuf* chain)
{
    m_root = Node();
    std::vector<Node*> open{&m_root};
    std::wstring pendingOp;
    for (const resbuf* rb = chain; rb; rb = rb->rbnext) {
        if (rb->restype == -4) {
            if (!rb->resval.rstring)
                return Parse::Malformed;
            const std::wstring op = upper(rb->resval.rstring);
            if (!pendingOp.empty())
                return Parse::Malformed;
            if (op == L"<AND" || op == L"<OR" || op == L"<XOR" || op == L"<NOT") {
                Node group;
                group.kind = op == L"<AND" ? Node::And : op == L"<OR" ? Node::Or : op == L"<XOR" ? Node::Xor : Node::Not;
                open.back()->items.push_back(std::move(group));
                open.push_back(&open.back()->items.back());
            } else if (op == L"AND>" || op == L"OR>" || op == L"XOR>" || op == L"NOT>") {
                if (open.size() < 2)
                    return Parse::Malformed;
                const Node& group = *open.back();
                const Node::Kind want = op == L"AND>" ? Node::And : op == L"OR>" ? Node::Or : op == L"XOR>" ? Node::Xor : Node::Not;
                if (group.kind != want || group.items.empty() || (want == Node::Not && group.items.size() != 1))
                    return Parse::Malformed;
                open.pop_back();
            } else if (isRelational(op)) {
                pendingOp = op;
            } else {
                return Parse::Malformed;
            }
            continue;
        }
        Node test;
        test.kind = Node::Test;
        test.code = rb->restype;
        switch (rb->restype) {
        case 0: case RTDXF0: case 8: case 6:
            if (!rb->resval.rstring)
                return Parse::Malformed;
            test.text = rb->resval.rstring;
            if (!pendingOp.empty() && pendingOp != L"*" && pendingOp != L"=" && !isUnequal(pendingOp))
                return Parse::Malformed;
            break;
        case 62: case 67: test.number = rb->resval.rint; break;
        default: return Parse::NotBuilt;
        }
        if (!pendingOp.empty())
            test.op = pendingOp;
        pendingOp.clear();
        open.back()->items.push_back(std::move(test));
    }
    return open.size() == 1 && pendingOp.empty() ? Parse::Ok : Parse::Malformed;
}

bool SelectionFilter::passes(const EntityFacts& facts) const
{
    return eval(m_root, facts);
}

bool SelectionFilter::eval(const Node& n, const EntityFacts& f)
{
    switch (n.kind) {
    case Node::And:
        for (const Node& k : n.items)
            if (!eval(k, f))
                return false;
        return true;
    case Node::Or:
        for (const Node& k : n.items)
            if (eval(k, f))
                return true;
        return false;
    case Node::Xor: {
        bool odd = false;
        for (const Node& k : n.items)
            odd ^= eval(k, f);
        return odd;
    }
    case Node::Not: return !eval(n.items.front(), f);
    case Node::Test: break;
    }
    const std::wstring* text = nullptr;
    switch (n.code) {
    case 0: case RTDXF0: text = &f.type; break;
    case 8: text = &f.layer; break;
    case 6: text = &f.linetype; break;
    case 62: return compare(n.op, f.color, n.number);
    case 67: return compare(n.op, f.paper ? 1 : 0, n.number);
    default: return false;
    }
    if (n.op == L"*")
        return true;
    const bool match = wcMatch(text->c_str(), n.text.c_str(), true);
    return isUnequal(n.op) ? !match : match;
}

}  // namespace host::ed
