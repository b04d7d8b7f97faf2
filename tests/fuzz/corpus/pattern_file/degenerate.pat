*DASHED,zero dashes
0, 0,0, 0,1, 0,0,0
*GRID
0,0,0,0,1
*GRID,tiny spacing
0,0,0,0,0.000001
