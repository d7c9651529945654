// The scoped editor guards in one include: document lock, undo groups and undo
// recording, capture of a command's new entities, zoom guards, and the layer-status
// record. The command-echo guard CCloseCmdEcho has its own header.
#pragma once

#include "qzbase/editor/QzEdGuardDocLock.h"
#include "qzbase/editor/QzEdGuardLayerStatus.h"
#include "qzbase/editor/QzEdGuardNewEnt.h"
#include "qzbase/editor/QzEdGuardUndo.h"
#include "qzbase/editor/QzEdGuardZoom.h"
