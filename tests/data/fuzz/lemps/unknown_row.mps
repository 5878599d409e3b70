ROWS
 N  OBJ
 E  R1
COLUMNS
    A         R9        1
