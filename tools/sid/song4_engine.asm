; ---------------------------------------------------------------- song 4: engine
; E minor, swung sixteenths (rows of 7 and 5 frames). Two bars of drums, then 68
; bars before it repeats: A the riff with zaps / A with the lead / B / break /
; C a saw lead up high / A an octave up / B again, varied / the drop / A with
; answers / the turn. A resonant filtered bass whose cutoff the patterns sweep,
; wave-table drums with toms that bend down, chords by arpeggio in the break.

!zone song4
I4_LEAD  = $80
I4_SAW   = $81
I4_BASS  = $82
I4_KICK  = $83
I4_SNARE = $84
I4_HAT   = $85
I4_OHAT  = $86
I4_TOM   = $87
I4_ZAP   = $88
I4_CHORD = $89

;           AD   SR   wave  wave table      PW  sweep min max  vib: dly dep per  flags
ins4    +tins $08, $a9, wt4_lead - wt4, pt4_lead - pt4,  0,               8,  7,  4,  F_HR
        +ins $0a, $a8, $21, wt4_saw   - wt4, $08, $00, $00, $00,    10,  7,  4,  F_HR
        +tins $08, $88, wt4_bass - wt4, pt4_bass - pt4,  ft4_wah - ft4,   0,  0,  2,  F_HR | F_FILTER
        +ins $08, $00, $41, wt4_kick  - wt4, $08, $00, $00, $00,     0,  0,  2,  F_HR
        +ins $0a, $00, $81, wt4_snare - wt4, $08, $00, $00, $00,     0,  0,  2,  F_HR
        +ins $01, $00, $81, wt4_hat   - wt4, $08, $00, $00, $00,     0,  0,  2,  F_HR
        +ins $06, $00, $81, wt4_hat   - wt4, $08, $00, $00, $00,     0,  0,  2,  F_HR
        +ins $08, $00, $11, wt4_tom   - wt4, $08, $00, $00, $00,     0,  0,  2,  F_HR
        +ins $0a, $00, $21, wt4_zap   - wt4, $08, $00, $00, $00,     0,  0,  2,  F_HR
        +tins $04, $66, 0,              pt4_chord - pt4, 0,               0,  0,  2,  F_HR

wt4     !by 0, 0
wt4_lead !by $21, 12                            ; a saw edge an octave up, then the pulse
        !by $41, 0
.lead   !by $41, 0
        !by $ff, .lead - wt4
wt4_saw !by $81, 36
.saw    !by $21, 0
        !by $ff, .saw - wt4
wt4_bass !by $81, 36                            ; a click, then the pulse
.bass   !by $41, 0
        !by $ff, .bass - wt4
wt4_kick !by $81, ABS + e6
        !by $41, ABS + a3
        !by $41, ABS + e3
        !by $41, ABS + b2
        !by $41, ABS + g2
        !by $41, ABS + e2
.kick   !by $40, ABS + c2
        !by $ff, .kick - wt4
wt4_snare !by $81, ABS + e7
        !by $41, ABS + b4
        !by $41, ABS + fs4
        !by $81, ABS + c7
        !by $81, ABS + a6
.snare  !by $81, ABS + f6
        !by $ff, .snare - wt4
wt4_hat
.hat    !by $81, ABS + a7
        !by $81, ABS + e7
        !by $81, ABS + g7
        !by $81, ABS + c7
        !by $ff, .hat - wt4
wt4_tom !by $81, 36                             ; the pattern bends it down with SLIDE
.tom    !by $11, 0
        !by $ff, .tom - wt4
wt4_zap !by $21, ABS + c7
        !by $21, ABS + g6
        !by $21, ABS + d6
        !by $21, ABS + a5
        !by $21, ABS + e5
        !by $21, ABS + b4
        !by $21, ABS + fs4
        !by $21, ABS + cs4
.zap    !by $20, ABS + gs3
        !by $ff, .zap - wt4

; pulse table: PW_SET | h, l sets the width; n, speed sweeps; 0, 0 holds; $ff jumps
pt4     !by 0, 0
pt4_lead !by PW_SET | 3, $00
        !by 12, 48
.plead  !by 48, 14
        !by 48, -14 & $ff
        !by $ff, .plead - pt4
pt4_bass !by PW_SET | 4, $00
.pbass  !by 30, 24
        !by 30, -24 & $ff
        !by $ff, .pbass - pt4
pt4_chord !by PW_SET | 4, $00
.pchord !by 40, 16
        !by 40, -16 & $ff
        !by $ff, .pchord - pt4
; filter table: every bass note squelches open over the cutoff the patterns sweep
ft4     !by 0, 0
ft4_wah !by F_SET, $30
        !by 8, -$60 & $ff
        !by 0, 0

song_engine +tsong 6, $c0, $1f, $18, $60, $30, ol_e1, ol_e2, ol_e3, ins4, wt4, pt4, ft4

p4_rest !by L16, RST, END
p4_in   !by TEMPO, 7, 5, L16, RST, END

; A: Em Em C D Em Em C B
p4_a1   !by I4_LEAD, L3, e5, g5, L2, b5, L4, PORTA, 140, a5, L2, g5, LEGATO, fs5, END
p4_a2   !by L6, VIB, 6, 6, e5, L2, d5, L4, e5, SLIDE, 6, -14 & $ff, b4, END
p4_a3   !by L3, c5, e5, L2, g5, L4, PORTA, 160, c6, L2, b5, LEGATO, g5, END
p4_a4   !by L8, VIB, 4, 6, a5, L2, fs5, d5, L4, PORTA, 80, fs5, END
p4_a6   !by L4, g5, LEGATO, fs5, L2, e5, L6, VIB, 6, 6, b5, END
p4_a7   !by L3, c6, b5, L2, g5, L4, e5, L2, PORTA, 140, g5, LEGATO, a5, END
p4_a8   !by L12, VIB, 6, 6, b5, L4, SLIDE, 0, -40 & $ff, LEGATO, b5, END
p4_a4o  !by L2, a4, fs4, d4, fs4, a4, d5, L4, PORTA, 160, fs5, END      ; played an octave up
p4_a8o  !by L4, b4, d5, L8, VIB, 0, 5, fs5, END                         ; played an octave up
; the first A: calls, and zaps in the gaps
p4_z1   !by L12, RST, L2, I4_ZAP, c4, c4, END
p4_call !by I4_LEAD, L4, b4, PORTA, 60, e5, L8, VIB, 4, 6, LEGATO, e5, END
; the last A: answers after a rest
p4_d1   !by I4_LEAD, L4, RST, L2, b5, LEGATO, a5, L8, PORTA, 60, g5, END
p4_d2   !by L4, RST, L2, e5, fs5, L8, VIB, 4, 6, g5, END
p4_d3   !by L4, RST, L2, c6, LEGATO, b5, L8, PORTA, 60, g5, END
p4_d4   !by L4, RST, L2, d5, e5, L8, VIB, 4, 6, fs5, END
p4_d7   !by L4, RST, L2, e6, LEGATO, d6, L8, PORTA, 60, c6, END
p4_d8   !by L16, VIB, 0, 6, PORTA, 40, b5, END
; B: Am Am Em Em C D B B
p4_b1   !by I4_LEAD, L2, a4, c5, e5, a5, L4, PORTA, 120, g5, LEGATO, e5, END
p4_b2   !by L6, c5, L2, LEGATO, d5, L8, VIB, 6, 6, e5, END
p4_b3   !by L2, b4, e5, g5, b5, L4, PORTA, 160, d6, LEGATO, b5, END
p4_b4   !by L8, VIB, 4, 6, g5, L4, fs5, SLIDE, 4, -12 & $ff, e5, END
p4_b5   !by L2, e5, g5, c6, e6, L4, PORTA, 160, d6, LEGATO, c6, END
p4_b6   !by L6, a5, L2, LEGATO, fs5, L8, VIB, 6, 6, d6, END
p4_b7   !by L4, ds6, LEGATO, fs6, L8, PORTA, 60, b5, END
p4_b8   !by L12, VIB, 0, 6, LEGATO, b5, L4, SLIDE, 0, 20, LEGATO, b5, END
p4_b1b  !by I4_LEAD, L3, e6, d6, L2, c6, L4, PORTA, 160, a5, L2, g5, LEGATO, a5, END
p4_b2b  !by L4, a5, L2, c6, LEGATO, b5, L8, VIB, 6, 6, a5, END
p4_b5b  !by L3, g5, LEGATO, a5, L2, g5, L4, e5, c5, END
p4_b6b  !by L2, d5, fs5, a5, d6, L8, PORTA, 100, fs6, END
; the break over Am C D B: long saw notes that bend
p4_k1   !by I4_SAW, L16, VIB, 12, 6, e5, END
p4_k2   !by L8, PORTA, 30, g5, L8, LEGATO, e5, END
p4_k3   !by L16, PORTA, 20, fs5, END
p4_k4   !by L8, ds5, L8, SLIDE, 0, -20 & $ff, LEGATO, ds5, END
; C: G D Em C G D C B, the saw up high
p4_c1   !by I4_SAW, L2, d6, b5, g5, b5, L4, PORTA, 180, d6, LEGATO, g6, END
p4_c2   !by L6, fs6, L2, LEGATO, e6, L8, VIB, 6, 6, d6, END
p4_c3   !by L2, e6, d6, b5, LEGATO, a5, L8, PORTA, 100, g5, END
p4_c4   !by L4, e5, g5, L8, VIB, 4, 6, PORTA, 120, c6, END
p4_c5   !by L3, b5, LEGATO, d6, L2, g6, L8, SLIDE, 20, -6 & $ff, fs6, END
p4_c6   !by L2, fs6, e6, d6, a5, L8, PORTA, 80, d6, END
p4_c7   !by L6, e6, L2, LEGATO, g6, L4, e6, c6, END
p4_c8   !by L16, VIB, 4, 6, PORTA, 60, ds6, END
; the drop's last bar and the turn over Em C D B
p4_zap  !by L12, RST, L4, I4_ZAP, c4, END
p4_t1   !by I4_SAW, L8, b4, L8, PORTA, 20, e5, END
p4_t2   !by L16, PORTA, 16, g5, END
p4_t3   !by L16, PORTA, 16, a5, END
p4_t4   !by L8, VIB, 0, 5, b5, L8, SLIDE, 0, 30, LEGATO, b5, END

; bass, written on E and moved to each chord
p4_riff !by I4_BASS, L2, e1, L1, ADSR, $08, $48, e1, e2, L2, RST, L1, ADSR, $08, $48, e1, d2, L2, e2
        !by L1, ADSR, $08, $48, e1, g1
        !by L2, PORTA, 50, a1, L1, b1, d2, END
p4_rif2 !by I4_BASS, L1, e1, ADSR, $08, $48, e1, e2, ADSR, $08, $48, e1, L2, d2, L1, e1
        !by ADSR, $08, $48, e1, L2, g1, L1, e2, ADSR, $08, $48, e1
        !by L2, SLIDE, 4, -20 & $ff, b1, L2, d2, END
p4_rsw  !by FCUT, $0c, FSWEEP, $70, $04, I4_BASS, L1, e1, e1, e2, e1, L2, d2, L1, e1, e1
        !by L2, g1, L1, e2, e1, L2, SLIDE, 4, -20 & $ff, b1, L2, d2, END
p4_8ths !by I4_BASS, L2, e1, e2, e1, e2, e1, e2, d2, b1, END
p4_walk !by I4_BASS, L4, e1, LEGATO, g1, PORTA, 30, a1, LEGATO, b1, END
p4_swp  !by FMODE, $d1, FCUT, $08, FSWEEP, $a0, $06, I4_BASS, L12, e1, L4, LEGATO, e2, END
p4_swp2 !by I4_BASS, L12, e1, L4, LEGATO, e2, END
p4_bin  !by FCUT, $06, FSWEEP, $30, $02, I4_BASS, L2, e1, L1, e1, e2, L2, RST, L1, e1, d2
        !by L2, e2, L1, e1, g1, L2, PORTA, 50, a1, L1, b1, d2, END

; drums; chords by arpeggio in the break
p4_beat !by L2, I4_KICK, c4, L1, I4_HAT, c4, c4, L2, I4_SNARE, c4, L1, I4_HAT, c4, I4_KICK, c4
        !by L2, c4, L1, I4_HAT, c4, c4, L2, I4_SNARE, c4, L1, I4_OHAT, c4, I4_HAT, c4, END
p4_bt2  !by L2, I4_KICK, c4, L1, I4_HAT, c4, I4_SNARE, c4, L2, c4, L1, I4_HAT, c4, I4_KICK, c4
        !by L1, c4, I4_HAT, c4, I4_KICK, c4, I4_HAT, c4, L2, I4_SNARE, c4, L1, I4_OHAT, c4, I4_SNARE, c4, END
p4_btc  !by L2, I4_KICK, c4, I4_OHAT, c4, I4_SNARE, c4, I4_OHAT, c4
        !by I4_KICK, c4, I4_OHAT, c4, I4_SNARE, c4, L1, I4_OHAT, c4, I4_SNARE, c4, END
p4_fill !by ARP, 0, L2, I4_KICK, c4, L1, I4_HAT, c4, c4, L2, I4_SNARE, c4, L1, I4_HAT, c4, I4_KICK, c4
        !by L1, I4_SNARE, c4, c4, L2, SLIDE, 0, -24 & $ff, I4_TOM, g4, SLIDE, 0, -24 & $ff, d4
        !by L1, SLIDE, 0, -24 & $ff, a3, I4_SNARE, c4, END
p4_bt4  !by L2, I4_KICK, c4, L1, I4_HAT, c4, I4_OHAT, c4, L2, I4_SNARE, c4, L1, I4_KICK, c4, I4_HAT, c4
        !by L2, I4_KICK, c4, L1, I4_OHAT, c4, I4_HAT, c4, L2, I4_SNARE, c4, L1, I4_HAT, c4, I4_SNARE, c4, END
p4_roll !by L2, I4_SNARE, c4, c4, c4, c4, L1, c4, c4, c4, c4, c4, c4, c4, c4, END
p4_din  !by L2, I4_KICK, c4, L1, I4_HAT, c4, c4, L2, I4_KICK, c4, L1, I4_HAT, c4, c4
        !by L2, I4_KICK, c4, L1, I4_HAT, c4, c4, L2, I4_KICK, c4, L1, I4_OHAT, c4, I4_HAT, c4, END
p4_chmi !by ARP, $37, I4_CHORD, L3, e4, e4, L2, e4, L3, e4, e4, L2, e4, END
p4_chma !by ARP, $47, I4_CHORD, L3, e4, e4, L2, e4, L3, e4, e4, L2, e4, END

ol_e1   +pat p4_in
        +pat p4_rest
.e1     +pat p4_rest                            ; A, calls and zaps
        +pat p4_z1
        +pat p4_rest
        +pat p4_call
        +pat p4_rest
        +pat p4_z1
        +pat p4_rest
        +pat p4_call
        +bar 0, p4_a1                           ; A
        +pat p4_a2
        +pat p4_a3
        +pat p4_a4
        +pat p4_a1
        +pat p4_a6
        +pat p4_a7
        +pat p4_a8
        +pat p4_b1                              ; B
        +pat p4_b2
        +pat p4_b3
        +pat p4_b4
        +pat p4_b5
        +pat p4_b6
        +pat p4_b7
        +pat p4_b8
        +pat p4_k1                              ; break
        +pat p4_k2
        +pat p4_k3
        +pat p4_k4
        +pat p4_c1                              ; C
        +pat p4_c2
        +pat p4_c3
        +pat p4_c4
        +pat p4_c5
        +pat p4_c6
        +pat p4_c7
        +pat p4_c8
        +bar 12, p4_a1                          ; A, an octave up
        +pat p4_a2
        +pat p4_a3
        +pat p4_a4o
        +pat p4_a1
        +pat p4_a6
        +pat p4_a7
        +pat p4_a8o
        +bar 0, p4_b1b                          ; B, varied
        +pat p4_b2b
        +pat p4_b3
        +pat p4_b4
        +pat p4_b5b
        +pat p4_b6b
        +pat p4_b7
        +pat p4_b8
        +pat p4_rest                            ; the drop
        +pat p4_rest
        +pat p4_rest
        +pat p4_zap
        +pat p4_d1                              ; A, answers
        +pat p4_d2
        +pat p4_d3
        +pat p4_d4
        +pat p4_d1
        +pat p4_d2
        +pat p4_d7
        +pat p4_d8
        +pat p4_t1                              ; the turn
        +pat p4_t2
        +pat p4_t3
        +pat p4_t4
        +loop ol_e1, .e1

ol_e2   +bar 0, p4_bin
        +bar 0, p4_riff
.e2     +cut $18
        +bar 0, p4_riff                         ; A, calls and zaps
        +bar 0, p4_riff
        +bar -4, p4_riff
        +bar -2, p4_riff
        +bar 0, p4_riff
        +bar 0, p4_riff
        +bar -4, p4_riff
        +bar 7, p4_rif2
        +bar 0, p4_riff                         ; A
        +bar 0, p4_riff
        +bar -4, p4_riff
        +bar -2, p4_riff
        +bar 0, p4_riff
        +bar 0, p4_riff
        +bar -4, p4_riff
        +bar 7, p4_rif2
        +bar 5, p4_8ths                         ; B
        +bar 5, p4_8ths
        +bar 0, p4_8ths
        +bar 0, p4_8ths
        +bar -4, p4_8ths
        +bar -2, p4_8ths
        +bar 7, p4_8ths
        +bar 7, p4_8ths
        +bar 5, p4_swp                          ; break
        +bar -4, p4_swp2
        +bar -2, p4_swp2
        +bar 7, p4_swp2
        +cut $20
        +bar 3, p4_rif2                         ; C
        +bar -2, p4_rif2
        +bar 0, p4_rif2
        +bar -4, p4_rif2
        +bar 3, p4_rif2
        +bar -2, p4_rif2
        +bar -4, p4_rif2
        +bar 7, p4_rif2
        +bar 0, p4_rsw                          ; A, an octave up
        +bar 0, p4_rif2
        +bar -4, p4_rif2
        +bar -2, p4_rif2
        +bar 0, p4_rif2
        +bar 0, p4_rif2
        +bar -4, p4_rif2
        +bar 7, p4_rif2
        +cut $28
        +bar 5, p4_8ths                         ; B, varied
        +bar 5, p4_rif2
        +bar 0, p4_8ths
        +bar 0, p4_rif2
        +bar -4, p4_8ths
        +bar -2, p4_rif2
        +bar 7, p4_8ths
        +bar 7, p4_rif2
        +bar 0, p4_walk                         ; the drop
        +bar 0, p4_walk
        +bar -4, p4_walk
        +bar 7, p4_walk
        +bar 0, p4_riff                         ; A, answers
        +bar 0, p4_rif2
        +bar -4, p4_riff
        +bar -2, p4_rif2
        +bar 0, p4_riff
        +bar 0, p4_rif2
        +bar -4, p4_riff
        +bar 7, p4_rif2
        +bar 0, p4_8ths                         ; the turn
        +bar -4, p4_8ths
        +bar -2, p4_8ths
        +bar 7, p4_8ths
        +loop ol_e2, .e2

ol_e3   +pat p4_din
        +pat p4_din
.e3     +pat p4_beat                            ; A, calls and zaps
        +pat p4_beat
        +pat p4_beat
        +pat p4_beat
        +pat p4_beat
        +pat p4_beat
        +pat p4_beat
        +pat p4_fill
        +pat p4_bt2                             ; A
        +pat p4_bt2
        +pat p4_bt2
        +pat p4_bt2
        +pat p4_bt2
        +pat p4_bt2
        +pat p4_bt2
        +pat p4_fill
        +pat p4_beat                            ; B
        +pat p4_beat
        +pat p4_beat
        +pat p4_fill
        +pat p4_beat
        +pat p4_beat
        +pat p4_beat
        +pat p4_fill
        +bar 5, p4_chmi                         ; break
        +bar -4, p4_chma
        +bar -2, p4_chma
        +bar 7, p4_chma
        +bar 0, p4_btc                          ; C
        +pat p4_btc
        +pat p4_btc
        +pat p4_btc
        +pat p4_btc
        +pat p4_btc
        +pat p4_btc
        +pat p4_fill
        +pat p4_btc                             ; A, an octave up
        +pat p4_btc
        +pat p4_btc
        +pat p4_fill
        +pat p4_btc
        +pat p4_btc
        +pat p4_btc
        +pat p4_fill
        +pat p4_beat                            ; B, varied
        +pat p4_bt2
        +pat p4_beat
        +pat p4_fill
        +pat p4_beat
        +pat p4_bt2
        +pat p4_beat
        +pat p4_fill
        +pat p4_bt2                             ; the drop
        +pat p4_bt2
        +pat p4_bt2
        +pat p4_fill
        +pat p4_bt4                             ; A, answers
        +pat p4_bt4
        +pat p4_bt4
        +pat p4_bt4
        +pat p4_bt4
        +pat p4_bt4
        +pat p4_bt4
        +pat p4_fill
        +pat p4_beat                            ; the turn
        +pat p4_beat
        +pat p4_fill
        +pat p4_roll
        +loop ol_e3, .e3
