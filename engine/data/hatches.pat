;; Les motifs de hachure du moteur. Fichier en Windows-1252.
;; Chaque motif commence par une ligne "*NOM,description" suivie d'une ligne par famille de traits :
;; angle en degrés, origine x et y, décalage le long du trait, distance entre traits, puis jusqu'à six
;; longueurs de tiret (positive : trait, négative : espace, 0 : point). Une ligne vide ou l'en-tête
;; suivant termine un motif.
*HORIZONTAL,Traits horizontaux
0, 0,0, 0,1

*DIAGONAL,Traits à 45°
45, 0,0, 0,3.175

*CROSSED,Quadrillage à 45°
45, 0,0, 0,3.175
135, 0,0, 0,3.175

*GRID,Quadrillage
0, 0,0, 0,1
90, 0,0, 0,1

*DASHED,Tirets horizontaux
0, 0,0, 0,1, 2,-1

*DOTTED,Rangées de points
0, 0,0, 0,1, 0,-1

*BRICKS,Briques
0, 0,0, 0,2
90, 0,0, 2,2, 2,-2

*BETON,Béton
0, 0,0, 2.5,3, 0,-5
60, 0,0, 3.5,4.2, 0.8,-6
120, 1.5,1, 3.5,4.2, 0.8,-6

*GRAVIER,Gravier
0, 0,0, 1.3,1.5, 0.5,-2
60, 0.7,0.4, 1.7,1.9, 0.5,-2.5
120, 0.3,1, 1.5,2.1, 0.4,-2.2

*SABLE,Sable
0, 0,0, 0.75,1, 0,-1.5

*HERBE,Herbe
90, 0,0, 0,4, 1,-3
45, 0,0, 2.828427,2.828427, 0.7,-4.956854
135, 0,0, 2.828427,2.828427, 0.7,-4.956854

*EAU,Eau
0, 0,0, 3,1.5, 4,-2
0, 1,0.5, 3,1.5, 1.5,-4.5

*TERRE,Terre
0, 0,0.5, 3,3, 3,-3
0, 0,1.5, 3,3, 3,-3
0, 0,2.5, 3,3, 3,-3
90, 3.5,0, 3,3, 3,-3
90, 4.5,0, 3,3, 3,-3
90, 5.5,0, 3,3, 3,-3

*CROIX,Croix
0, 0,0, 0,4, 1,-3
90, 0.5,-0.5, 0,4, 1,-3
