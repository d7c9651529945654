// Keeps the library target buildable while its sources land.
