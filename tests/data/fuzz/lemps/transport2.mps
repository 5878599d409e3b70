NAME          TRANSPORT2
ROWS
 N  COST
 N  TIME
 L  CAPA
 L  CAPB
 G  DEM1
 G  DEM2
 L  TRUCKCAP
COLUMNS
    XA1       COST      4              TIME      2
    XA1       CAPA      1              DEM1      1
    XA1       TRUCKCAP  1
    XA2       COST      6              TIME      3
    XA2       CAPA      1              DEM2      1
    XA2       TRUCKCAP  1
    XB1       COST      5              TIME      4
    XB1       CAPB      1              DEM1      1
    XB1       TRUCKCAP  1
    XB2       COST      3              TIME      1
    XB2       CAPB      1              DEM2      1
    XB2       TRUCKCAP  1
    MARKER    'MARKER'                 'INTORG'
    OPENA     COST      50             CAPA      -20
    TRUCKS    COST      10             TIME      -3
    TRUCKS    TRUCKCAP  -6
    MARKER    'MARKER'                 'INTEND'
RHS
    RHS       CAPB      15             DEM1      10
    RHS       DEM2      8
BOUNDS
 UP BND       OPENA     1
 UP BND       TRUCKS    5
ENDATA
