ROWS
 N  OBJ
 L  R1
COLUMNS
    A         R1        1              OBJ       2
    B         OBJ       1
RHS
    RHS       R1        4
RANGES
    RNG       R1        2
ENDATA
