// placeholder so the area builds before its sources land
