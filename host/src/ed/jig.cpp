// The host's drag previews (AcEdJig) over the scripted input, and the record of what
// each preview showed.
#include "host/ed/jig.h"

#include <cmath>
#include <string>
#include <vector>

#include "host/ap/dbapserv.h"
#include "host/db/dbents.h"
#include "host/db/dbsymtb.h"
#include "host/ed/cmdline.h"
#include "host/sim/jig.h"
#include "host/sim/sim.h"
#include "editor_state.h"
#include "input_internal.h"

namespace host::ed {
namespace {

// Runs a drag by replaying scripted answers one at a time. drag() publishes each answer through
// current() and calls the jig's sampler(), whose acquire calls read that answer and turn it into a
// value and a status. On kNormal, drag() calls update() and records what entity() then shows.
// Cursor moves keep the drag going, while any other accepted answer ends it. Keywords and input
// controls are copied when drag() starts, so they must be set before it.
constexpr double kTwoPi = 6.28318530717958647692;

struct JigState {
    std::vector<host::sim::JigPreview> previews;
    // Numbers the drags from 0 after a reset. clearJigPreviews leaves it alone, so records made
    // after a clear do not reuse earlier numbers.
    int drags = 0;
};

JigState& jigState()
{
    static JigState s;
    return s;
}

// The sample the running drag hands to the sampler's acquire calls; null outside a
// drag. The acquire calls note when the sample cannot answer them.
struct CurrentSample {
    // Points at a local of drag()'s loop, so it is valid only while sampler() runs for that
    // answer.
    const InputAnswer* answer = nullptr;
    std::vector<std::wstring> keywords;
    int controls = 0;
    bool refused = false;
    std::wstring refusal;
};

// Returns a reference to the pointer itself, so that drag() can set it, and put the previous value
// back afterwards.
CurrentSample*& current()
{
    static CurrentSample* s = nullptr;
    return s;
}

[[maybe_unused]] const bool registered = [] {
    host::sim::onReset(30, [] { jigState() = JigState{}; });
    return true;
}();

// The added trailing space flushes the last word, and runs of spaces make no empty entries: "A  B"
// gives A at index 0 and B at index 1.
std::vector<std::wstring> splitKeywords(const CString& list)
{
    std::vector<std::wstring> out;
    std::wstring word;
    const std::wstring text(list.GetString());
    for (wchar_t c : text + L" ") {
        if (c == L' ') {
            if (!word.empty())
                out.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    return out;
}

// The flag stays set until drag() loads the next answer, so further acquire calls in the same
// sampler() run get kOther too.
void refuse(CurrentSample& s, const wchar_t* message)
{
    s.refused = true;
    s.refusal = message;
}

// The status of the sample for a kind of acquire that is not a point: Enter, Esc and
// keywords; kOther when the sample is a position or a value the caller reads itself.
AcEdJig::DragStatus commonStatus(CurrentSample& s)
{
    switch (s.answer->kind) {
    case InputKind::Esc: return AcEdJig::kCancel;
    // Enter counts as an answer only when the jig accepts a null response; otherwise it is refused
    // and drag() prompts again.
    case InputKind::Enter:
        if (s.controls & AcEdJig::kNullResponseAccepted)
            return AcEdJig::kNull;
        refuse(s, L"\n需要输入值。");
        return AcEdJig::kOther;
    case InputKind::Text: {
        const int k = keywordIndex(s.keywords, s.answer->text);
        // The index is 0-based, so the third keyword returns kKW1 + 2. Only the first nine have a
        // status; a match beyond them is left to be read as a point or number.
        if (k >= 0 && k < 9)
            return static_cast<AcEdJig::DragStatus>(AcEdJig::kKW1 + k);
        return AcEdJig::kOther;
    }
    default: return AcEdJig::kOther;
    }
}

// The sample as a world point: UCS to world; z dropped to the UCS plane unless 3D
// coordinates are accepted. False (after a refusal) for text that is no point.
bool samplePoint(CurrentSample& s, AcGePoint3d& out)
{
    double p[3] = {s.answer->p[0], s.answer->p[1], s.answer->p[2]};
    // Only text needs parsing; the other kinds use the coordinates the answer already carries.
    if (s.answer->kind == InputKind::Text && !parsePointText(s.answer->text, p)) {
        refuse(s, L"\n需要点或选项关键字。");
        return false;
    }
    // Must happen before the conversion: (1,2,5) becomes (1,2,0) in the UCS. Clearing z afterwards
    // would flatten onto the world XY plane instead.
    if (!(s.controls & AcEdJig::kAccept3dCoordinates))
        p[2] = 0.0;
    double w[3] = {0, 0, 0};
    convert(p, kUser, kWorld, false, w);
    out.set(w[0], w[1], w[2]);
    return true;
}

// Tests measured distances as well as typed ones: a cursor exactly on the base point gives 0 and
// is refused under kNoZeroResponseAccepted.
bool numberAllowed(CurrentSample& s, double v)
{
    if ((s.controls & AcEdJig::kNoZeroResponseAccepted) && v == 0.0) {
        refuse(s, L"\n值必须非零。");
        return false;
    }
    if ((s.controls & AcEdJig::kNoNegativeResponseAccepted) && v < 0.0) {
        refuse(s, L"\n值必须为正。");
        return false;
    }
    return true;
}

// Serves as the base when acquireDist or acquireAngle is called without one; it is a world point,
// like the result of samplePoint.
AcGePoint3d ucsOrigin()
{
    const double o[3] = {0, 0, 0};
    double w[3] = {0, 0, 0};
    convert(o, kUser, kWorld, false, w);
    return AcGePoint3d(w[0], w[1], w[2]);
}

// What entity() shows now, for the preview record.
void describe(const AcDbEntity* ent, host::sim::JigPreview& rec)
{
    if (!ent)
        return;
    rec.drawn = true;
    rec.entityClass = ent->isA() ? ent->isA()->name() : L"";
    auto put = [](double out[3], const AcGePoint3d& p) { out[0] = p.x, out[1] = p.y, out[2] = p.z; };
    if (const AcDbArc* arc = AcDbArc::cast(ent)) {
        put(rec.centre, arc->center());
        rec.radius = arc->radius();
        rec.startAngle = arc->startAngle();
        rec.endAngle = arc->endAngle();
    } else if (const AcDbCircle* circle = AcDbCircle::cast(ent)) {
        put(rec.centre, circle->center());
        rec.radius = circle->radius();
    }
    // Arcs and circles get here too, in addition to their own data. When a curve cannot give an
    // end point, the record keeps its default there.
    if (const AcDbCurve* curve = AcDbCurve::cast(ent)) {
        AcGePoint3d p;
        if (curve->getStartPoint(p) == Acad::eOk)
            put(rec.start, p);
        if (curve->getEndPoint(p) == Acad::eOk)
            put(rec.end, p);
    }
}

// The sample for an acquire call: null (status kCancel) outside a drag; otherwise the
// sample, with `status` other than kOther when Enter, Esc, a keyword or a refusal already
// decides the answer.
CurrentSample* beginAcquire(AcEdJig::DragStatus& status)
{
    CurrentSample* s = current();
    if (!s) {
        status = AcEdJig::kCancel;
        return nullptr;
    }
    status = commonStatus(*s);
    // An earlier refusal in the same sampler() run overrides even a matching keyword. As kOther
    // also means "read the value yourself", callers must test refused separately.
    if (s->refused)
        status = AcEdJig::kOther;
    return s;
}

bool endsDrag(const InputAnswer& a)
{
    return a.kind != InputKind::Sample;
}

}  // namespace
}  // namespace host::ed

using namespace host::ed;

AcEdJig::AcEdJig() = default;
AcEdJig::~AcEdJig() = default;

AcEdJig::DragStatus AcEdJig::drag()
{
    auto& state = jigState();
    // Counted before any answer is read, so a drag that finds the script empty still uses a number
    // although it leaves no preview.
    const int dragNo = state.drags++;
    CurrentSample sample;
    sample.keywords = splitKeywords(m_keywords);
    sample.controls = m_controls;
    host::sim::record(host::sim::Shown::Prompt, m_prompt.GetString());
    int n = 0;
    while (true) {
        InputAnswer a;
        // Running out of script ends the drag like Esc, but without a final preview record.
        if (!takeAnswer(a)) {
            host::sim::record(host::sim::Shown::Note,
                              std::wstring(L"no scripted input left for the drag: ") + m_prompt.GetString());
            return kCancel;
        }
        sample.answer = &a;
        // A refusal belongs to one answer; left set, it would reject all the answers after it.
        sample.refused = false;
        sample.refusal.clear();
        // A sampler may start a drag of its own. Saving the outer sample lets the outer acquire
        // calls find their answer again once the inner drag returns.
        CurrentSample* outer = current();
        current() = &sample;
        DragStatus status = kCancel;
        try {
            // Esc never reaches the sampler, so it cancels however the jig is written.
            status = a.kind == InputKind::Esc ? kCancel : sampler();
        } catch (...) {
            // Without this, an exception would leave current() pointing at a destroyed local of
            // this function.
            current() = outer;
            throw;
        }
        current() = outer;
        if (sample.refused && !endsDrag(a))
            continue;  // a cursor position the jig cannot take draws nothing
        if (sample.refused) {
            // The host says why and shows the prompt again; the drag goes on.
            host::sim::record(host::sim::Shown::CommandLine, sample.refusal);
            host::sim::record(host::sim::Shown::Prompt, m_prompt.GetString());
            continue;
        }
        host::sim::JigPreview rec;
        rec.drag = dragNo;
        // Advances only for answers that were not refused, so the sample numbers within one drag
        // run 0, 1, 2 without gaps.
        rec.sample = n++;
        rec.status = status;
        rec.final = endsDrag(a);
        // Any other status is recorded with the entity left as it was. update() must come before
        // describe(), which reads the changed geometry; its return value is not used.
        if (status == kNormal) {
            rec.updated = true;
            update();
            describe(entity(), rec);
        }
        state.previews.push_back(rec);
        if (rec.final)
            return status;
    }
}

// With this default, cursor moves are recorded without an update, and the first other answer apart
// from Esc ends the drag with kNull.
AcEdJig::DragStatus AcEdJig::sampler()
{
    return kNull;
}

Adesk::Boolean AcEdJig::update()
{
    return true;
}

// A null entity is allowed: the preview is then recorded as not drawn, and append() returns a null
// id.
AcDbEntity* AcEdJig::entity() const
{
    return nullptr;
}

AcDbObjectId AcEdJig::append()
{
    AcDbEntity* ent = entity();
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    // An entity that already has an object id belongs to a database and cannot be appended a
    // second time.
    if (!ent || !db || !ent->objectId().isNull())
        return AcDbObjectId();
    AcDbBlockTableRecord* space = nullptr;
    if (acdbOpenObject(space, db->currentSpaceId(), AcDb::kForWrite) != Acad::eOk || !space)
        return AcDbObjectId();
    AcDbObjectId id;
    const Acad::ErrorStatus es = space->appendAcDbEntity(id, ent);
    // Closed before the status is tested, so the space record does not stay open for write when
    // the append fails.
    space->close();
    if (es != Acad::eOk)
        return AcDbObjectId();
    // After a successful append the database owns the entity, and callers must open it again
    // through the id. On failure it is neither closed nor deleted here, so it stays with the jig.
    ent->close();
    return id;
}

const ACHAR* AcEdJig::dispPrompt() const
{
    return m_prompt.GetString();
}

void AcEdJig::setDispPrompt(const ACHAR* prompt)
{
    m_prompt = prompt ? prompt : L"";
}

const ACHAR* AcEdJig::keywordList() const
{
    return m_keywords.GetString();
}

// The order of the words decides the status returned: with "Yes No", typing No gives kKW1 + 1.
// Null means no keywords.
void AcEdJig::setKeywordList(const ACHAR* keywords)
{
    m_keywords = keywords ? keywords : L"";
}

AcEdJig::UserInputControls AcEdJig::userInputControls() const
{
    return m_controls;
}

void AcEdJig::setUserInputControls(UserInputControls controls)
{
    m_controls = controls;
}

// Writes `point` only when returning kNormal, so the jig keeps its previous value on every other
// status.
AcEdJig::DragStatus AcEdJig::acquirePoint(AcGePoint3d& point)
{
    DragStatus common = kOther;
    CurrentSample* s = beginAcquire(common);
    if (!s || common != kOther || s->refused)
        return common;
    AcGePoint3d p;
    if (!samplePoint(*s, p))
        return kOther;
    point = p;
    return kNormal;
}

AcEdJig::DragStatus AcEdJig::acquirePoint(AcGePoint3d& point, const AcGePoint3d& /*base: rubber band*/)
{
    return acquirePoint(point);
}

AcEdJig::DragStatus AcEdJig::acquireDist(double& distance)
{
    return acquireDist(distance, ucsOrigin());
}

AcEdJig::DragStatus AcEdJig::acquireDist(double& distance, const AcGePoint3d& base)
{
    DragStatus common = kOther;
    CurrentSample* s = beginAcquire(common);
    if (!s || common != kOther || s->refused)
        return common;
    double d = 0.0;
    // A number is tried first, then a point. With the base at the origin and the UCS equal to
    // world, "3,4" gives the distance 5.
    if (s->answer->kind == InputKind::Text && parseRealText(s->answer->text, d)) {
        // A typed distance.
    } else {
        AcGePoint3d p;
        if (!samplePoint(*s, p))
            return kOther;
        AcGeVector3d v = p - base;
        // Both points are in world coordinates here. Without 3D input a height difference must not
        // count: from (0,0,10) to (3,4,0) the distance is 5, not about 11.18.
        if (!(s->controls & kAccept3dCoordinates))
            v.z = 0.0;
        d = v.length();
    }
    if (!numberAllowed(*s, d))
        return kOther;
    distance = d;
    return kNormal;
}

AcEdJig::DragStatus AcEdJig::acquireAngle(double& angle)
{
    return acquireAngle(angle, ucsOrigin());
}

AcEdJig::DragStatus AcEdJig::acquireAngle(double& angle, const AcGePoint3d& base)
{
    DragStatus common = kOther;
    CurrentSample* s = beginAcquire(common);
    if (!s || common != kOther || s->refused)
        return common;
    double a = 0.0;
    if (s->answer->kind == InputKind::Text && parseRealText(s->answer->text, a)) {
        // Typed angles are in degrees and the result is in radians: 90 becomes about 1.5708.
        a = a * kTwoPi / 360.0;
    } else {
        AcGePoint3d p;
        if (!samplePoint(*s, p))
            return kOther;
        a = std::atan2(p.y - base.y, p.x - base.x);
    }
    // fmod keeps the sign, hence the step after it: a typed 450 becomes 90 degrees, and -90
    // becomes 270 degrees (about 4.7124).
    a = std::fmod(a, kTwoPi);
    if (a < 0)
        a += kTwoPi;
    // Adding a full turn to a tiny negative angle can round to exactly kTwoPi; folding that to 0
    // keeps the result in [0, kTwoPi).
    if (a >= kTwoPi)
        a = 0.0;
    angle = a;
    return kNormal;
}

namespace host::sim {

// The coordinates are in the current UCS. Moves alone do not finish a drag: queue a point, text,
// Enter or Esc after them, or it ends as cancelled when the script runs out.
void inputSample(double x, double y, double z)
{
    host::ed::InputAnswer a;
    a.kind = host::ed::InputKind::Sample;
    a.p[0] = x, a.p[1] = y, a.p[2] = z;
    host::ed::queueAnswer(std::move(a));
}

void inputSamples(const std::vector<SamplePoint>& path)
{
    for (const SamplePoint& p : path)
        inputSample(p.x, p.y, p.z);
}

// This is the live list: later drags append to it and a reset empties it, so copy it to keep a
// result.
const std::vector<JigPreview>& jigPreviews()
{
    return host::ed::jigState().previews;
}

void clearJigPreviews()
{
    host::ed::jigState().previews.clear();
}

int jigDrags()
{
    return host::ed::jigState().drags;
}

}  // namespace host::sim
