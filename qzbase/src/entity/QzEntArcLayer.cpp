// CGUtilDb::append onto a named layer.
#include "qzbase/entity/CGUtilDb.h"
#include "qzbase/entity/QzLayer.h"

int CGUtilDb::append(AcDbEntity* entity, CString layer, AcDbObjectId& id)
{
    if (!entity)
        return 0;
    AcDbDatabase* database = acdbHostApplicationServices()->workingDatabase();
    // A missing layer is made with colour 1; an existing one is used as the user left
    // it (its colour and states are not reset by an append).
    int haveLayer = database ? QzLayer::HasLayer(database, layer) : 0;
    if (!haveLayer) {
        AcCmColor colour;
        colour.setColorIndex(1);
        haveLayer = QzLayer::CreateNewLayer(layer, colour, AcDbObjectId::kNull, database, 0);
    }
    // Without the layer the entity keeps its own; it is appended all the same.
    if (haveLayer == 1)
        entity->setLayer(layer, true);
    return append(entity, id);
}
