ROWS
 N  OBJ
 L  R1
COLUMNS
    A         R1        1
    A         OBJ       1
RHS
BOUNDS
 FR BND       A         0
 BV BND       A
 FX BND       A         3
ENDATA
