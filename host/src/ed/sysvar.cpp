// The host's system-variable table: typed, case-insensitive, with read-only flags and
// value ranges. The view and UCS variables are read from and written to the editor's
// view model; the drawing's header values (CLAYER, PDMODE, ...) to the working database.
#include "host/ed/sysvar.h"

#include <cmath>
#include <functional>
#include <map>
#include <string>

#include "editor_state.h"
#include "host/ap/dbapserv.h"
#include "host/db/dbsymtb.h"
#include "host/db/detail/internals.h"
#include "host/rb/resbuf.h"
#include "host/sim/ed.h"
#include "host/sim/sim.h"
#include "host/win/hostname.h"

namespace host::ed {
namespace {

struct Value {
    short s = 0;
    LONG l = 0;
    double r = 0;
    double p[3] = {0, 0, 0};
    std::wstring text;
};

// What a computed variable's writer did with a value.
enum class Stored {
    Done,     // the model took it
    Refused,  // the model refused it (the set fails)
    Keep,     // no model to take it: kept as the stored value
};

struct Var {
    short type = RTSHORT;
    bool readOnly = false;
    Value value;                                 // the stored value
    std::function<void(Value&)> read;            // computed variables: fill from the model
    std::function<Stored(const Value&)> write;   // computed variables: change the model
    std::function<bool(const Value&)> accepts;   // range of values acedSetVar takes
};

std::wstring key(const wchar_t* name)
{
    std::wstring k(name);
    for (wchar_t& c : k)
        if (c >= L'a' && c <= L'z')
            c = static_cast<wchar_t>(c - L'a' + L'A');
    return k;
}

std::map<std::wstring, Var>& table()
{
    static std::map<std::wstring, Var> t;
    return t;
}

Var* find(const wchar_t* name)
{
    auto it = table().find(key(name));
    return it == table().end() ? nullptr : &it->second;
}

std::function<bool(const Value&)> shortRange(short lo, short hi)
{
    return [lo, hi](const Value& v) { return v.s >= lo && v.s <= hi; };
}

Var& add(const wchar_t* name, short type, bool readOnly)
{
    Var& v = table()[key(name)];
    v = Var{};
    v.type = type;
    v.readOnly = readOnly;
    return v;
}

void addShort(const wchar_t* name, short value, bool readOnly = false,
              std::function<bool(const Value&)> accepts = nullptr)
{
    Var& v = add(name, RTSHORT, readOnly);
    v.value.s = value;
    v.accepts = std::move(accepts);
}

void addReal(const wchar_t* name, double value, bool readOnly = false, bool nonNegative = false)
{
    Var& v = add(name, RTREAL, readOnly);
    v.value.r = value;
    if (nonNegative)
        v.accepts = [](const Value& x) { return x.r >= 0; };
}

void addText(const wchar_t* name, const wchar_t* value, bool readOnly = false)
{
    add(name, RTSTR, readOnly).value.text = value;
}

void addPoint(const wchar_t* name, short type, double x, double y, double z, bool readOnly = false)
{
    Var& v = add(name, type, readOnly);
    v.value.p[0] = x;
    v.value.p[1] = y;
    v.value.p[2] = z;
}

// A variable of the view or UCS model: read-only for acedSetVar, written by host::sim.
void addModel(const wchar_t* name, short type, std::function<void(Value&)> read,
              std::function<void(const Value&)> write)
{
    Var& v = add(name, type, true);
    v.read = std::move(read);
    v.write = [write = std::move(write)](const Value& value) {
        write(value);
        return Stored::Done;
    };
}

void toUser(const double world[3], bool disp, double out[3])
{
    convert(world, kWorld, kUser, disp, out);
}

void fromUser(const double user[3], bool disp, double out[3])
{
    convert(user, kUser, kWorld, disp, out);
}

bool isWorldUcs()
{
    const Ucs& u = editor().ucs;
    const Ucs w;
    for (int i = 0; i < 3; ++i)
        if (std::fabs(u.origin[i] - w.origin[i]) > 1e-10 || std::fabs(u.x[i] - w.x[i]) > 1e-12 ||
            std::fabs(u.y[i] - w.y[i]) > 1e-12)
            return false;
    return true;
}

void addModelVariables()
{
    addModel(
        L"VIEWCTR", RT3DPOINT,
        [](Value& v) {
            const View& view = editor().view;
            const double d[3] = {view.centre[0], view.centre[1], 0};
            convert(d, kDisplay, kUser, false, v.p);
        },
        [](const Value& v) {
            double d[3];
            convert(v.p, kUser, kDisplay, false, d);
            editor().view.centre[0] = d[0];
            editor().view.centre[1] = d[1];
        });
    addModel(
        L"VIEWSIZE", RTREAL, [](Value& v) { v.r = editor().view.height; },
        [](const Value& v) {
            if (v.r > 0)
                editor().view.height = v.r;
        });
    addModel(
        L"SCREENSIZE", RTPOINT,
        [](Value& v) {
            v.p[0] = editor().view.widthPx;
            v.p[1] = editor().view.heightPx;
        },
        [](const Value& v) { host::sim::setScreenSize(static_cast<int>(v.p[0]), static_cast<int>(v.p[1])); });
    addModel(
        L"VIEWDIR", RT3DPOINT, [](Value& v) { toUser(editor().view.dir, true, v.p); },
        [](const Value& v) {
            double w[3];
            fromUser(v.p, true, w);
            const View& view = editor().view;
            host::sim::setViewDirection(w, view.target, view.twist);
        });
    addModel(
        L"TARGET", RT3DPOINT, [](Value& v) { toUser(editor().view.target, false, v.p); },
        [](const Value& v) { fromUser(v.p, false, editor().view.target); });
    addModel(
        L"LENSLENGTH", RTREAL, [](Value& v) { v.r = editor().view.lensLength; },
        [](const Value& v) {
            if (v.r > 0)
                editor().view.lensLength = v.r;
        });
    addModel(
        L"VIEWTWIST", RTREAL, [](Value& v) { v.r = editor().view.twist; },
        [](const Value& v) { editor().view.twist = v.r; });
    addModel(
        L"UCSORG", RT3DPOINT,
        [](Value& v) {
            for (int i = 0; i < 3; ++i)
                v.p[i] = editor().ucs.origin[i];
        },
        [](const Value& v) {
            for (int i = 0; i < 3; ++i)
                editor().ucs.origin[i] = v.p[i];
        });
    addModel(
        L"UCSXDIR", RT3DPOINT,
        [](Value& v) {
            for (int i = 0; i < 3; ++i)
                v.p[i] = editor().ucs.x[i];
        },
        [](const Value& v) {
            const Ucs& u = editor().ucs;
            host::sim::setUcs(u.origin, v.p, u.y);
        });
    addModel(
        L"UCSYDIR", RT3DPOINT,
        [](Value& v) {
            for (int i = 0; i < 3; ++i)
                v.p[i] = editor().ucs.y[i];
        },
        [](const Value& v) {
            const Ucs& u = editor().ucs;
            host::sim::setUcs(u.origin, u.x, v.p);
        });
    addModel(
        L"WORLDUCS", RTSHORT, [](Value& v) { v.s = isWorldUcs() ? 1 : 0; }, [](const Value&) {});
}

bool validPdmode(const Value& v)
{
    const int low = v.s & 31, high = v.s & ~31;
    return v.s >= 0 && low <= 4 && high <= 96;
}

AcDbDatabase* workingDb()
{
    return acdbHostApplicationServices()->workingDatabase();
}

// The name of a symbol-table record. A record that someone holds open for write is read
// in place (the host reads its own variables whatever the caller has open); false when
// the record cannot be had.
bool recordName(AcDbObjectId id, std::wstring& name)
{
    CString text;
    AcDbSymbolTableRecord* rec = nullptr;
    if (id.isNull())
        return false;
    if (acdbOpenObject(rec, id, AcDb::kForRead) == Acad::eOk && rec) {
        const bool ok = rec->getName(text) == Acad::eOk;
        rec->close();
        if (ok)
            name = text.str();
        return ok;
    }
    const AcDbStub* stub = id.stub();
    rec = stub ? AcDbSymbolTableRecord::cast(stub->object) : nullptr;
    if (!rec || !rec->isWriteEnabled() || rec->getName(text) != Acad::eOk)
        return false;
    name = text.str();
    return true;
}

// The id of a record of a symbol table by name (any case); null when there is none.
template <class Table>
AcDbObjectId recordId(Acad::ErrorStatus (AcDbDatabase::*get)(Table*&, AcDb::OpenMode),
                      const std::wstring& name)
{
    AcDbDatabase* db = workingDb();
    Table* table = nullptr;
    AcDbObjectId id;
    if (!db || (db->*get)(table, AcDb::kForRead) != Acad::eOk || !table)
        return id;
    if (table->getAt(name.c_str(), id) != Acad::eOk)
        id.setNull();
    table->close();
    return id;
}

// Variables held by the working database (its header values). Without a working
// database they keep a value of their own.
void addDatabaseVariables()
{
    auto dbVar = [](const wchar_t* name, short type, auto read, auto write) {
        Var& v = add(name, type, false);
        v.read = [read](Value& value) {
            if (AcDbDatabase* db = workingDb())
                read(*db, value);
        };
        v.write = [write](const Value& value) {
            AcDbDatabase* db = workingDb();
            if (!db)
                return Stored::Keep;
            return write(*db, value) ? Stored::Done : Stored::Refused;
        };
        return &v;
    };
    dbVar(L"CLAYER", RTSTR,
          [](AcDbDatabase& db, Value& v) { recordName(db.clayer(), v.text); },
          [](AcDbDatabase& db, const Value& v) {
              const AcDbObjectId id = recordId(&AcDbDatabase::getLayerTable, v.text);
              return !id.isNull() && db.setClayer(id) == Acad::eOk;
          })->value.text = L"0";
    dbVar(L"TEXTSTYLE", RTSTR,
          [](AcDbDatabase& db, Value& v) { recordName(db.textstyle(), v.text); },
          [](AcDbDatabase& db, const Value& v) {
              const AcDbObjectId id = recordId(&AcDbDatabase::getTextStyleTable, v.text);
              return !id.isNull() && db.setTextstyle(id) == Acad::eOk;
          })->value.text = L"Standard";
    dbVar(L"TEXTSIZE", RTREAL, [](AcDbDatabase& db, Value& v) { v.r = db.textsize(); },
          [](AcDbDatabase& db, const Value& v) { return v.r > 0 && db.setTextsize(v.r) == Acad::eOk; })
        ->value.r = 2.5;
    dbVar(L"LTSCALE", RTREAL, [](AcDbDatabase& db, Value& v) { v.r = db.ltscale(); },
          [](AcDbDatabase& db, const Value& v) { return v.r > 0 && db.setLtscale(v.r) == Acad::eOk; })
        ->value.r = 1.0;
    dbVar(L"CELTSCALE", RTREAL, [](AcDbDatabase& db, Value& v) { v.r = db.celtscale(); },
          [](AcDbDatabase& db, const Value& v) { return v.r > 0 && db.setCeltscale(v.r) == Acad::eOk; })
        ->value.r = 1.0;
    dbVar(L"PDMODE", RTSHORT, [](AcDbDatabase& db, Value& v) { v.s = db.pdmode(); },
          [](AcDbDatabase& db, const Value& v) { return db.setPdmode(v.s) == Acad::eOk; })
        ->accepts = validPdmode;
    dbVar(L"PDSIZE", RTREAL, [](AcDbDatabase& db, Value& v) { v.r = db.pdsize(); },
          [](AcDbDatabase& db, const Value& v) { return db.setPdsize(v.r) == Acad::eOk; });
    dbVar(L"TILEMODE", RTSHORT, [](AcDbDatabase& db, Value& v) { v.s = db.tilemode() ? 1 : 0; },
          [](AcDbDatabase& db, const Value& v) { return db.setTilemode(v.s != 0) == Acad::eOk; })
        ->accepts = shortRange(0, 1);
    dbVar(L"EXTMIN", RT3DPOINT,
          [](AcDbDatabase& db, Value& v) {
              const AcGePoint3d p = db.extmin();
              v.p[0] = p.x, v.p[1] = p.y, v.p[2] = p.z;
          },
          [](AcDbDatabase&, const Value&) { return false; })
        ->readOnly = true;
    dbVar(L"EXTMAX", RT3DPOINT,
          [](AcDbDatabase& db, Value& v) {
              const AcGePoint3d p = db.extmax();
              v.p[0] = p.x, v.p[1] = p.y, v.p[2] = p.z;
          },
          [](AcDbDatabase&, const Value&) { return false; })
        ->readOnly = true;
}

void addDefaults()
{
    table().clear();
    const std::wstring install = host::sim::hostInstallFolder();

    // Command behaviour and input.
    addShort(L"CMDECHO", 1, false, shortRange(0, 1));
    addShort(L"CMDACTIVE", 0, true);
    addShort(L"ERRNO", 0);
    addText(L"CMDNAMES", L"", true);
    addShort(L"FILEDIA", 1, false, shortRange(0, 1));
    addShort(L"CMDDIA", 1, false, shortRange(0, 1));
    addShort(L"EXPERT", 0, false, shortRange(0, 5));
    addShort(L"NOMUTT", 0, false, shortRange(0, 1));
    addShort(L"ATTREQ", 1, false, shortRange(0, 1));
    addShort(L"ATTDIA", 0, false, shortRange(0, 1));
    addShort(L"HIGHLIGHT", 1, false, shortRange(0, 1));
    addShort(L"PICKFIRST", 1, false, shortRange(0, 1));
    addShort(L"PICKADD", 1, false, shortRange(0, 2));
    addShort(L"PICKAUTO", 1, false, shortRange(0, 7));
    addShort(L"PICKBOX", 3, false, shortRange(0, 50));
    addShort(L"APERTURE", 10, false, shortRange(1, 50));
    addShort(L"GRIPS", 1, false, shortRange(0, 2));
    addShort(L"DRAGMODE", 2, false, shortRange(0, 2));
    addShort(L"BLIPMODE", 0, false, shortRange(0, 1));
    addShort(L"DELOBJ", 1, false, shortRange(-2, 3));
    addShort(L"QAFLAGS", 0);
    addText(L"MODEMACRO", L"");
    addShort(L"DEMANDLOAD", 3, false, shortRange(0, 3));

    // Drafting aids.
    addShort(L"OSMODE", 4133, false, shortRange(0, 32767));
    addShort(L"AUTOSNAP", 63, false, shortRange(0, 63));
    addShort(L"SNAPMODE", 0, false, shortRange(0, 1));
    addShort(L"ORTHOMODE", 0, false, shortRange(0, 1));
    addShort(L"GRIDMODE", 0, false, shortRange(0, 1));
    addPoint(L"SNAPUNIT", RTPOINT, 10, 10, 0);
    addPoint(L"GRIDUNIT", RTPOINT, 10, 10, 0);
    addPoint(L"LASTPOINT", RT3DPOINT, 0, 0, 0);

    // Undo.
    addShort(L"UNDOCTL", 21, true);
    addShort(L"UNDOMARKS", 0, true);

    // Drawing settings.
    addText(L"CELTYPE", L"BYLAYER");
    addText(L"CECOLOR", L"BYLAYER");
    addText(L"CTAB", L"Model");
    addReal(L"ELEVATION", 0.0);
    addReal(L"THICKNESS", 0.0);
    addReal(L"PLINEWID", 0.0, false, true);
    addReal(L"OFFSETDIST", -1.0);
    addReal(L"DIMSCALE", 1.0, false, true);
    addShort(L"SORTENTS", 127, false, shortRange(0, 127));
    addShort(L"MIRRTEXT", 0, false, shortRange(0, 1));
    addShort(L"PEDITACCEPT", 0, false, shortRange(0, 1));
    addShort(L"LUNITS", 2, false, shortRange(1, 5));
    addShort(L"LUPREC", 4, false, shortRange(0, 8));
    addShort(L"AUNITS", 0, false, shortRange(0, 4));
    addShort(L"AUPREC", 0, false, shortRange(0, 8));
    addReal(L"ANGBASE", 0.0);
    addShort(L"ANGDIR", 0, false, shortRange(0, 1));
    addShort(L"INSUNITS", 4, false, shortRange(0, 24));
    addShort(L"MEASUREMENT", 1, false, shortRange(0, 1));
    addPoint(L"LIMMIN", RTPOINT, 0, 0, 0);
    addPoint(L"LIMMAX", RTPOINT, 420, 297, 0);
    addShort(L"DBMOD", 0, true);
    addText(L"UCSNAME", L"", true);

    // Viewports and views.
    addShort(L"CVPORT", 2, false, shortRange(1, 2));
    addShort(L"VIEWMODE", 0, true);
    addReal(L"FRONTZ", 0.0, true);
    addReal(L"BACKZ", 0.0, true);
    addModelVariables();
    addDatabaseVariables();

    // The host and the drawing's file.
    addText(L"ACADVER", L"18.0s", true);
    addText(L"PRODUCT", host::kHostName, true);
    addText(L"PLATFORM", L"Microsoft Windows NT Version 6.1 (x64)", true);
    addText(L"ACADPREFIX", (install + L"support;" + install + L"fonts;" + install + L"help;").c_str(),
            true);
    addText(L"DWGPREFIX", L"C:\\Users\\cad\\Documents\\", true);
    addText(L"DWGNAME", L"Drawing1.dwg", true);
    addShort(L"DWGTITLED", 0, true);
    addText(L"DWGCODEPAGE", L"ANSI_936", true);
    addText(L"SYSCODEPAGE", L"ANSI_936", true);
    addText(L"LOGINNAME", L"cad", true);
    addShort(L"SDI", 0, false, shortRange(0, 3));
    addShort(L"LISPINIT", 1, false, shortRange(0, 1));
}

// The value of a resbuf for a variable of the type; false for another type or a value
// that no variable can hold (non-finite numbers, a null text).
bool valueOf(short varType, const resbuf& rb, Value& out)
{
    switch (varType) {
    case RTSHORT:
        if (rb.restype != RTSHORT)
            return false;
        out.s = rb.resval.rint;
        return true;
    case RTLONG:
        if (rb.restype == RTLONG)
            out.l = rb.resval.rlong;
        else if (rb.restype == RTSHORT)
            out.l = rb.resval.rint;
        else
            return false;
        return true;
    case RTREAL:
        if ((rb.restype != RTREAL && rb.restype != RTANG) || !std::isfinite(rb.resval.rreal))
            return false;
        out.r = rb.resval.rreal;
        return true;
    case RTSTR:
        if (rb.restype != RTSTR || !rb.resval.rstring)
            return false;
        out.text = rb.resval.rstring;
        return true;
    case RTPOINT:
    case RT3DPOINT: {
        if (rb.restype != varType)
            return false;
        const int n = varType == RTPOINT ? 2 : 3;
        for (int i = 0; i < 3; ++i) {
            const double c = i < n ? rb.resval.rpoint[i] : 0.0;
            if (!std::isfinite(c))
                return false;
            out.p[i] = c;
        }
        return true;
    }
    default:
        return false;
    }
}

Value currentValue(const Var& v)
{
    Value value = v.value;
    if (v.read)
        v.read(value);
    return value;
}

// Stores a value: computed variables change the model, the others keep it. False when
// the model refused the value.
bool store(Var& v, const Value& value)
{
    const Stored how = v.write ? v.write(value) : Stored::Keep;
    if (how == Stored::Keep)
        v.value = value;
    return how != Stored::Refused;
}

}  // namespace

void resetSysVars()
{
    addDefaults();
}

void setErrno(short value)
{
    if (Var* v = find(L"ERRNO"))
        v->value.s = value;
}

void lastPoint(double out[3])
{
    const Var* v = find(L"LASTPOINT");
    const Value value = v ? currentValue(*v) : Value{};
    for (int i = 0; i < 3; ++i)
        out[i] = v ? value.p[i] : 0.0;
}

void setLastPoint(const double p[3])
{
    if (Var* v = find(L"LASTPOINT"))
        for (int i = 0; i < 3; ++i)
            v->value.p[i] = p[i];
}

double typedAngle(double degrees)
{
    const Var* base = find(L"ANGBASE");
    const Var* dir = find(L"ANGDIR");
    const double zero = base ? currentValue(*base).r : 0.0;
    const bool clockwise = dir && currentValue(*dir).s == 1;
    const double a = degrees * 3.14159265358979323846 / 180.0;
    return zero + (clockwise ? -a : a);
}

}  // namespace host::ed

using namespace host::ed;

int acedGetVar(const ACHAR* name, resbuf* result)
{
    if (!name || !result)
        return RTERROR;
    int status = RTERROR;
    if (host::sim::takeFault(host::sim::Fault::GetVar, status))
        return status;
    const Var* v = find(name);
    if (!v)
        return RTERROR;
    const Value value = currentValue(*v);
    ads_u_val out{};
    switch (v->type) {
    case RTSHORT: out.rint = value.s; break;
    case RTLONG: out.rlong = value.l; break;
    case RTREAL: out.rreal = value.r; break;
    case RTSTR:
        out.rstring = acutNewString(value.text.c_str());
        if (!out.rstring)
            return RTERROR;
        break;
    default:
        for (int i = 0; i < 3; ++i)
            out.rpoint[i] = value.p[i];
        if (v->type == RTPOINT)
            out.rpoint[2] = 0;
        break;
    }
    result->restype = v->type;
    result->resval = out;
    return RTNORM;
}

int acedSetVar(const ACHAR* name, const resbuf* value)
{
    if (!name || !value)
        return RTERROR;
    int status = RTERROR;
    if (host::sim::takeFault(host::sim::Fault::SetVar, status))
        return status;
    Var* v = find(name);
    if (!v || v->readOnly)
        return RTERROR;
    Value next = currentValue(*v);
    if (!valueOf(v->type, *value, next))
        return RTERROR;
    if (v->accepts && !v->accepts(next))
        return RTERROR;
    return store(*v, next) ? RTNORM : RTERROR;
}

namespace host::sim {

bool setVar(const wchar_t* name, const resbuf& value)
{
    if (!name)
        return false;
    Var* v = find(name);
    if (!v)
        return false;
    Value next = currentValue(*v);
    if (!valueOf(v->type, value, next))
        return false;
    return store(*v, next);
}

bool setVar(const wchar_t* name, short value)
{
    resbuf rb{};
    rb.restype = RTSHORT;
    rb.resval.rint = value;
    return setVar(name, rb);
}

bool setVar(const wchar_t* name, double value)
{
    resbuf rb{};
    rb.restype = RTREAL;
    rb.resval.rreal = value;
    return setVar(name, rb);
}

bool setVar(const wchar_t* name, const wchar_t* value)
{
    resbuf rb{};
    rb.restype = RTSTR;
    rb.resval.rstring = const_cast<wchar_t*>(value);
    return setVar(name, rb);
}

void defineVar(const wchar_t* name, const resbuf& value, bool readOnly)
{
    Var& v = add(name, value.restype == RTANG ? short(RTREAL) : value.restype, readOnly);
    valueOf(v.type, value, v.value);
}

void removeVar(const wchar_t* name)
{
    if (name)
        table().erase(key(name));
}

bool hasVar(const wchar_t* name)
{
    return name && find(name);
}

std::wstring varText(const wchar_t* name)
{
    const Var* v = name ? find(name) : nullptr;
    if (!v)
        return L"<unknown>";
    const Value value = currentValue(*v);
    auto num = [](double d) {
        std::wstring s = std::to_wstring(d);
        while (s.size() > 1 && s.back() == L'0')
            s.pop_back();
        if (!s.empty() && s.back() == L'.')
            s.pop_back();
        return s;
    };
    switch (v->type) {
    case RTSHORT: return std::to_wstring(value.s);
    case RTLONG: return std::to_wstring(value.l);
    case RTREAL: return num(value.r);
    case RTSTR: return value.text;
    case RTPOINT: return L"(" + num(value.p[0]) + L"," + num(value.p[1]) + L")";
    default:
        return L"(" + num(value.p[0]) + L"," + num(value.p[1]) + L"," + num(value.p[2]) + L")";
    }
}

}  // namespace host::sim
