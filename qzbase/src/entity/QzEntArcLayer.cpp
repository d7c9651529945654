// CGUtilDb::append onto a named layer.
#include "qzbase/entity/CGUtilDb.h"
#include "qzbase/entity/QzLayer.h"

int CGUtilDb::append(AcDbEntity* entity, CString layer, AcDbObjectId& id)
{
    if (!entity)
        return 0;
    AcDbDatabase* database = acdbHostApplicationServices()->workingDatabase();
    // A missing layer is made with colour 1; an existing one is thawed (so the entity
    // shows) and keeps the colour the user gave it, and its other states.
    AcCmColor colour;
    colour.setColorIndex(1);
    if (database && QzLayer::HasLayer(database, layer))
        QzLayer::GetLayerColor(database, layer, colour);
    const int haveLayer = QzLayer::CreateNewLayer(layer, colour, AcDbObjectId::kNull, database, 0);
    // Without the layer the entity keeps its own; it is appended all the same.
    if (haveLayer == 1)
        entity->setLayer(layer, true);
    return append(entity, id);
}
