NAME X
ROWS
 N  OBJ
 G  R1
COLUMNS
    A         OBJ       1
    A         R1        1
BOUNDS
 UP BND       A         4
