;one huge dash sets the scale: the other family's dashes become microscopic
*DASHED,huge and tiny
0, 0,0, 0,1, 1e9,-1
0, 0,0, 0,1, 1,-1
