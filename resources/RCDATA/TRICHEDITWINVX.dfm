object RichEditWinVx: TRichEditWinVx
  Left = 0
  Top = 0
  ActiveControl = Editor
  AutoScroll = False
  BorderIcons = []
  Caption = 'Rich Editor'
  ClientHeight = 408
  ClientWidth = 771
  Color = clBtnFace
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'Default'
  Font.Style = []
  PixelsPerInch = 96
  Position = poScreenCenter
  DropDownMode = True
  FormElements = [ddfeLeftGripVx, ddfeRightGripVx]
  OnCreate = FormCreate
  OnPaint = FormPaint
  OnResize = FormResize
  OnShow = FormShow
  OnInitForm = CustomDropDownFormVxInitForm
  OnReturnParams = CustomDropDownFormVxReturnParams
  object StandardToolBar: TToolBar
    Left = 0
    Top = 0
    Width = 771
    Height = 26
    Images = ToolbarImages
    Indent = 4
    ParentShowHint = False
    ShowHint = True
    object OpenButton: TToolButton
      Left = 0
      Top = 0
      Hint = 'Open an existing file'
      Caption = '&Open...'
      ImageIndex = 0
      OnClick = FileOpen
    end
    object SaveButton: TToolButton
      Left = 23
      Top = 0
      Hint = 'Save current file'
      Caption = '&Save'
      ImageIndex = 1
      OnClick = FileSave
    end
    object PrintButton: TToolButton
      Left = 46
      Top = 0
      Hint = 'Print current file'
      Caption = '&Print'
      ImageIndex = 2
      OnClick = FilePrint
    end
    object ToolButton5: TToolButton
      Left = 69
      Top = 0
      Width = 8
      Caption = 'ToolButton5'
      ImageIndex = 3
      Style = tbsSeparator
    end
    object CutButton: TToolButton
      Left = 77
      Top = 0
      Hint = 'Delete selected item'
      Caption = 'Cu&t'
      ImageIndex = 3
      OnClick = EditCut
    end
    object CopyButton: TToolButton
      Left = 100
      Top = 0
      Hint = 'Copy selected item to clipboard'
      Caption = '&Copy'
      ImageIndex = 4
      OnClick = EditCopy
    end
    object PasteButton: TToolButton
      Left = 123
      Top = 0
      Hint = 'Paste contents of clipboard'
      Caption = '&Paste'
      ImageIndex = 5
      OnClick = EditPaste
    end
    object UndoButton: TToolButton
      Left = 146
      Top = 0
      Hint = 'Undo the last action'
      Caption = '&Undo'
      ImageIndex = 6
      OnClick = EditUndo
    end
    object ToolButton10: TToolButton
      Left = 169
      Top = 0
      Width = 8
      Caption = 'ToolButton10'
      ImageIndex = 7
      Style = tbsSeparator
    end
    object FontName: TComboBox
      Left = 177
      Top = 0
      Width = 173
      Height = 21
      Hint = 'Font Name|Select font name'
      DropDownCount = 10
      TabOrder = 0
      OnChange = FontNameChange
    end
    object FontSize: TComboBox
      Left = 350
      Top = 0
      Width = 55
      Height = 21
      Hint = 'Font Size|Select font size'
      DropDownCount = 16
      TabOrder = 1
      OnChange = FontSizeChange
      Items.Strings = (
      '8'
      '9'
      '10'
      '11'
      '12'
      '14'
      '16'
      '18'
      '20'
      '22'
      '24'
      '26'
      '28'
      '36'
      '48'
      '72')
    end
    object ToolButton11: TToolButton
      Left = 405
      Top = 0
      Width = 8
      Caption = 'ToolButton11'
      ImageIndex = 8
      Style = tbsSeparator
    end
    object BoldButton: TToolButton
      Left = 413
      Top = 0
      Hint = 'Bold'
      Caption = 'Bold'
      ImageIndex = 7
      Style = tbsCheck
      OnClick = BoldButtonClick
    end
    object ItalicButton: TToolButton
      Left = 436
      Top = 0
      Hint = 'Italic'
      Caption = 'Italic'
      ImageIndex = 8
      Style = tbsCheck
      OnClick = ItalicButtonClick
    end
    object UnderlineButton: TToolButton
      Left = 459
      Top = 0
      Hint = 'Underline'
      Caption = 'Underline'
      ImageIndex = 9
      Style = tbsCheck
      OnClick = UnderlineButtonClick
    end
    object ToolButton16: TToolButton
      Left = 482
      Top = 0
      Width = 8
      Caption = 'ToolButton16'
      ImageIndex = 10
      Style = tbsSeparator
    end
    object LeftAlign: TToolButton
      Left = 490
      Top = 0
      Hint = 'Align Left'
      Caption = 'Left'
      Grouped = True
      ImageIndex = 10
      Style = tbsCheck
      OnClick = AlignButtonClick
    end
    object CenterAlign: TToolButton
      Left = 513
      Top = 0
      Tag = 2
      Hint = 'Center'
      Caption = 'Center'
      Grouped = True
      ImageIndex = 11
      Style = tbsCheck
      OnClick = AlignButtonClick
    end
    object RightAlign: TToolButton
      Left = 536
      Top = 0
      Tag = 1
      Hint = 'Align Right'
      Caption = 'Right'
      Grouped = True
      ImageIndex = 12
      Style = tbsCheck
      OnClick = AlignButtonClick
    end
    object ToolButton20: TToolButton
      Left = 559
      Top = 0
      Width = 8
      Caption = 'ToolButton20'
      ImageIndex = 13
      Style = tbsSeparator
    end
    object BulletsButton: TToolButton
      Left = 567
      Top = 0
      Hint = 'Bullets|Enter bullet mode'
      Caption = 'Bullets'
      ImageIndex = 13
      Style = tbsCheck
      OnClick = BulletsButtonClick
    end
    object FontSizeOld: TEdit
      Left = 590
      Top = 0
      Width = 26
      Height = 22
      TabOrder = 2
      Text = '0'
      Visible = False
      OnChange = FontSizeOldChange
    end
    object UpDown1: TUpDown
      Left = 616
      Top = 0
      Width = 15
      Height = 22
      Associate = FontSizeOld
      TabOrder = 3
      Visible = False
    end
    object ToolButton1: TToolButton
      Left = 590
      Top = 0
      Width = 8
      Caption = 'ToolButton1'
      ImageIndex = 14
      Style = tbsSeparator
    end
    object tbSelectFont: TToolButton
      Left = 598
      Top = 0
      Hint = 'Font|Select font'
      Caption = 'Font'
      ImageIndex = 14
      OnClick = SelectFont
    end
  end
  object Ruler: TPanel
    Left = 0
    Top = 26
    Width = 771
    Height = 26
    Align = alTop
    Alignment = taLeftJustify
    BevelOuter = bvNone
    BorderWidth = 1
    Font.Color = clBlack
    Font.Height = -11
    Font.Name = 'Arial'
    Font.Style = []
    ParentFont = False
    TabOrder = 1
    OnResize = RulerResize
    object FirstInd: TRulerMarkerVx
      Left = 2
      Top = 2
      Width = 10
      Height = 9
      Kind = rmkFirstIndentVx
      OnMouseDown = RulerItemMouseDown
      OnMouseMove = RulerItemMouseMove
      OnMouseUp = FirstIndMouseUp
    end
    object LeftInd: TRulerMarkerVx
      Left = 2
      Top = 12
      Width = 10
      Height = 11
      Kind = rmkLeftIndentVx
      OnMouseDown = RulerItemMouseDown
      OnMouseMove = RulerItemMouseMove
      OnMouseUp = LeftIndMouseUp
    end
    object RulerLine: TBevel
      Left = 4
      Top = 12
      Width = 579
      Height = 2
      Shape = bsTopLine
    end
    object RightInd: TRulerMarkerVx
      Left = 575
      Top = 14
      Width = 10
      Height = 11
      Kind = rmkRightIndentVx
      OnMouseDown = RulerItemMouseDown
      OnMouseMove = RulerItemMouseMove
      OnMouseUp = RightIndMouseUp
    end
    object Bevel1: TBevel
      Left = 0
      Top = 0
      Width = 771
      Height = 2
      Align = alTop
      Shape = bsTopLine
    end
  end
  object Editor: TRichEdit
    Left = 0
    Top = 52
    Width = 771
    Height = 296
    Align = alClient
    Font.Charset = 204
    Font.Color = clWindowText
    Font.Height = -11
    Font.Name = 'Courier New'
    Font.Style = []
    HideSelection = False
    ParentFont = False
    ScrollBars = ssVertical
    TabOrder = 2
    WantTabs = True
    OnChange = RichEditChange
    OnKeyDown = EditorKeyDown
    OnSelectionChange = SelectionChange
  end
  object StatusBar: TStatusBar
    Left = 0
    Top = 348
    Width = 771
    Height = 19
    Panels = <
      item
        Width = 20
      end
      item
        Width = 120
      end
      item
        Alignment = taCenter
        Width = 60
      end
      item
        Width = 50
      end>
  end
  object Panel1: TPanel
    Left = 0
    Top = 367
    Width = 771
    Height = 41
    Align = alBottom
    BevelOuter = bvNone
    TabOrder = 3
    object Panel2: TPanel
      Left = 586
      Top = 0
      Width = 185
      Height = 41
      Align = alRight
      BevelOuter = bvNone
      TabOrder = 0
      object OKButton: TButton
        Left = 14
        Top = 8
        Width = 75
        Height = 25
        Caption = '&OK'
        Default = True
        ModalResult = 1
        TabOrder = 0
        OnClick = OKButtonClick
      end
      object CancelButton: TButton
        Left = 98
        Top = 8
        Width = 75
        Height = 25
        Cancel = True
        Caption = 'Cancel'
        ModalResult = 2
        TabOrder = 1
        OnClick = CancelButtonClick
      end
    end
  end
  object OpenDialog: TOpenDialog
    Filter = 'Rich Text Files (*.RTF)|*.RTF|Text Files (*.TXT)|*.TXT'
  end
  object SaveDialog: TSaveDialog
    Filter = 'Rich Text Files (*.RTF)|*.RTF|Text Files (*.TXT)|*.TXT'
  end
  object PrintDialog: TPrintDialog
  end
  object FontDialog1: TFontDialog
  end
  object ToolbarImages: TImageList
  end
  object MainMenu: TMainMenu
    object FileMenu: TMenuItem
      Caption = '&File'
        object FileNewItem: TMenuItem
          Caption = '&New'
        end
        object FileOpenItem: TMenuItem
          Caption = '&Open...'
          OnClick = FileOpen
        end
        object FileSaveItem: TMenuItem
          Caption = '&Save'
          OnClick = FileSave
        end
        object FileSaveAsItem: TMenuItem
          Caption = 'Save &As...'
          OnClick = FileSaveAs
        end
        object N1: TMenuItem
          Caption = '-'
        end
        object FilePrintItem: TMenuItem
          Caption = '&Print'
          OnClick = FilePrint
        end
        object N4: TMenuItem
          Caption = '-'
        end
        object FileExitItem: TMenuItem
          Caption = 'E&xit'
          OnClick = FileExit
        end
    end
    object EditMenu: TMenuItem
      Caption = '&Edit'
        object EditUndoItem: TMenuItem
          Caption = '&Undo'
          OnClick = EditUndo
        end
        object N2: TMenuItem
          Caption = '-'
        end
        object EditCutItem: TMenuItem
          Caption = 'Cu&t'
          OnClick = EditCut
        end
        object EditCopyItem: TMenuItem
          Caption = '&Copy'
          OnClick = EditCopy
        end
        object EditPasteItem: TMenuItem
          Caption = '&Paste'
          OnClick = EditPaste
        end
        object N5: TMenuItem
          Caption = '-'
        end
        object EditFontItem: TMenuItem
          Caption = '&Font...'
          OnClick = SelectFont
        end
    end
  end
end
