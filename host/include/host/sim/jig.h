// host::sim controls of the host's jigs: cursor samples in the scripted input, and the
// record of what each drag preview showed.
//
// Tests and the runner use these; library code never does. The record is emptied by
// host::sim::resetSession (editor level 30).
#pragma once

#include <string>
#include <vector>

namespace host::sim {

// The cursor moved to the point (current UCS) while a jig drags; other prompts ignore it.
void inputSample(double x, double y, double z = 0);
// A cursor path: one sample per point, in order.
struct SamplePoint {
    double x = 0, y = 0, z = 0;
};
void inputSamples(const std::vector<SamplePoint>& path);

// What the host drew for one sample of a drag: the sampler's status, whether update()
// ran, and the entity() drawn after it (world coordinates). Only samples whose sampler
// answered kNormal draw the entity again; for the others `drawn` is false and the rest
// stays empty.
struct JigPreview {
    int drag = 0;         // which drag() of the session, from 0
    int sample = 0;       // which sample of that drag, from 0
    int status = 0;       // the sampler's DragStatus
    bool final = false;   // the input that ended the drag
    bool updated = false; // update() ran
    bool drawn = false;   // an entity was drawn again
    std::wstring entityClass;  // "AcDbArc", "AcDbCircle", "AcDbLine", ... ("" for none)
    // Arcs and circles: centre, radius; arcs also their start and end angle (radians).
    double centre[3] = {0, 0, 0};
    double radius = 0;
    double startAngle = 0, endAngle = 0;
    // Curves: start and end point.
    double start[3] = {0, 0, 0};
    double end[3] = {0, 0, 0};
};
const std::vector<JigPreview>& jigPreviews();
void clearJigPreviews();
// The number of drag() calls this session.
int jigDrags();

}  // namespace host::sim
