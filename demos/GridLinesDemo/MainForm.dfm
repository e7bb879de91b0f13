object Form1: TForm1
  Left = 0
  Top = 0
  Width = 483
  Height = 630
  Caption = 'DBGridVx.ExtendVerLines Demo'
  Font.Height = -11
  Font.Name = 'Tahoma'
  PixelsPerInch = 96
  Position = poScreenCenter
  object ScrollBox1: TScrollBox
    Left = 0
    Top = 0
    Width = 475
    Height = 596
    Align = alClient
    AutoScroll = False
    TabOrder = 0
    object DBGridVx1: TDBGridVx
      Left = 0
      Top = 16
      Width = 424
      Height = 121
      Anchors = [akLeft, akTop, akRight]
      Border.Color = -16777194
      DataSource = DataSource1
      DynProps = <>
      Flat = True
      FooterParams.Color = -16777211
      GridLineParams.ColorScheme = glcsThemedVx
      GridLineParams.DataHorzLines = False
      OptionsVx = [dghFixed3D, dghHighlightFocus, dghClearSelection, dghAutoSortMarking, dghMultiSortMarking, dghDialogFind, dghColumnResize, dghColumnMove, dghExtendVertLines]
      SortLocal = True
      TabOrder = 0
      OnSortMarkingChanged = DBGridVx1SortMarkingChanged
      Columns = <
        item
          DynProps = <>
          EditButtons = <>
          FieldName = 'Name'
          Footers = <>
          Title.TitleButton = True
          Width = 92
        end
        item
          Color = 16511978
          DynProps = <>
          EditButtons = <>
          FieldName = 'Capital'
          Footers = <>
          Title.TitleButton = True
          Width = 80
        end
        item
          DynProps = <>
          EditButtons = <>
          FieldName = 'Continent'
          Footers = <>
          Title.TitleButton = True
          Width = 80
        end
        item
          DynProps = <>
          EditButtons = <>
          FieldName = 'Area'
          Footers = <>
          Title.TitleButton = True
          Width = 52
        end
        item
          DynProps = <>
          EditButtons = <>
          FieldName = 'Population'
          Footers = <>
          Title.TitleButton = True
          Width = 64
        end>
    end
    object DBGridVx2: TDBGridVx
      Left = 0
      Top = 176
      Width = 424
      Height = 135
      Anchors = [akLeft, akTop, akRight]
      Border.Color = -16777194
      DataSource = DataSource1
      DynProps = <>
      Flat = True
      FooterParams.Color = -16777211
      GridLineParams.ColorScheme = glcsThemedVx
      GridLineParams.DataHorzLines = False
      GridLineParams.VertEmptySpaceStyle = dessSolidVx
      OptionsVx = [dghFixed3D, dghHighlightFocus, dghClearSelection, dghAutoSortMarking, dghMultiSortMarking, dghDialogFind, dghColumnResize, dghColumnMove, dghExtendVertLines]
      SortLocal = True
      TabOrder = 1
      OnSortMarkingChanged = DBGridVx1SortMarkingChanged
      Columns = <
        item
          DynProps = <>
          EditButtons = <>
          FieldName = 'Name'
          Footers = <>
          Title.TitleButton = True
          Width = 92
        end
        item
          Color = 16511978
          DynProps = <>
          EditButtons = <>
          FieldName = 'Capital'
          Footers = <>
          Title.TitleButton = True
          Width = 80
        end
        item
          DynProps = <>
          EditButtons = <>
          FieldName = 'Continent'
          Footers = <>
          Title.TitleButton = True
          Width = 80
        end
        item
          DynProps = <>
          EditButtons = <>
          FieldName = 'Area'
          Footers = <>
          Title.TitleButton = True
          Width = 52
        end
        item
          DynProps = <>
          EditButtons = <>
          FieldName = 'Population'
          Footers = <>
          Title.TitleButton = True
          Width = 64
        end>
    end
    object DBGridVx3: TDBGridVx
      Left = 0
      Top = 344
      Width = 424
      Height = 136
      Anchors = [akLeft, akTop, akRight]
      Border.Color = -16777194
      DataSource = DataSource1
      DynProps = <>
      Flat = True
      FooterParams.Color = -16777211
      GridLineParams.ColorScheme = glcsThemedVx
      GridLineParams.DataHorzLines = False
      GridLineParams.GridBoundaries = True
      GridLineParams.VertEmptySpaceStyle = dessNonVx
      OptionsVx = [dghFixed3D, dghHighlightFocus, dghClearSelection, dghAutoSortMarking, dghMultiSortMarking, dghDialogFind, dghColumnResize, dghColumnMove]
      SortLocal = True
      TabOrder = 2
      OnSortMarkingChanged = DBGridVx1SortMarkingChanged
      Columns = <
        item
          DynProps = <>
          EditButtons = <>
          FieldName = 'Name'
          Footers = <>
          Title.TitleButton = True
          Width = 92
        end
        item
          Color = 16511978
          DynProps = <>
          EditButtons = <>
          FieldName = 'Capital'
          Footers = <>
          Title.TitleButton = True
          Width = 80
        end
        item
          DynProps = <>
          EditButtons = <>
          FieldName = 'Continent'
          Footers = <>
          Title.TitleButton = True
          Width = 80
        end
        item
          DynProps = <>
          EditButtons = <>
          FieldName = 'Area'
          Footers = <>
          Title.TitleButton = True
          Width = 52
        end
        item
          DynProps = <>
          EditButtons = <>
          FieldName = 'Population'
          Footers = <>
          Title.TitleButton = True
          Width = 64
        end>
    end
    object DBGridVx4: TDBGridVx
      Left = 0
      Top = 512
      Width = 424
      Height = 136
      Anchors = [akLeft, akTop, akRight]
      Border.Color = -16777194
      DataSource = DataSource1
      DynProps = <>
      Flat = True
      FooterParams.Color = -16777211
      GridLineParams.ColorScheme = glcsThemedVx
      GridLineParams.DataHorzLines = True
      OptionsVx = [dghFixed3D, dghHighlightFocus, dghClearSelection, dghAutoSortMarking, dghMultiSortMarking, dghDialogFind, dghColumnResize, dghColumnMove, dghExtendVertLines]
      SortLocal = True
      TabOrder = 3
      OnSortMarkingChanged = DBGridVx1SortMarkingChanged
      Columns = <
        item
          DynProps = <>
          EditButtons = <>
          FieldName = 'Name'
          Footers = <>
          Title.TitleButton = True
          Width = 92
        end
        item
          Color = 16511978
          DynProps = <>
          EditButtons = <>
          FieldName = 'Capital'
          Footers = <>
          Title.TitleButton = True
          Width = 80
        end
        item
          DynProps = <>
          EditButtons = <>
          FieldName = 'Continent'
          Footers = <>
          Title.TitleButton = True
          Width = 80
        end
        item
          DynProps = <>
          EditButtons = <>
          FieldName = 'Area'
          Footers = <>
          Title.TitleButton = True
          Width = 52
        end
        item
          DynProps = <>
          EditButtons = <>
          FieldName = 'Population'
          Footers = <>
          Title.TitleButton = True
          Width = 64
        end>
    end
    object DBGridVx5: TDBGridVx
      Left = 0
      Top = 680
      Width = 424
      Height = 136
      Anchors = [akLeft, akTop, akRight]
      Border.Color = -16777194
      DataSource = DataSource1
      DynProps = <>
      Flat = True
      FooterParams.Color = -16777211
      GridLineParams.ColorScheme = glcsThemedVx
      GridLineParams.DataHorzLines = True
      GridLineParams.VertEmptySpaceStyle = dessSolidVx
      OptionsVx = [dghFixed3D, dghHighlightFocus, dghClearSelection, dghAutoSortMarking, dghMultiSortMarking, dghDialogFind, dghColumnResize, dghColumnMove, dghExtendVertLines]
      SortLocal = True
      TabOrder = 4
      OnSortMarkingChanged = DBGridVx1SortMarkingChanged
      Columns = <
        item
          DynProps = <>
          EditButtons = <>
          FieldName = 'Name'
          Footers = <>
          Title.TitleButton = True
          Width = 92
        end
        item
          Color = 16511978
          DynProps = <>
          EditButtons = <>
          FieldName = 'Capital'
          Footers = <>
          Title.TitleButton = True
          Width = 80
        end
        item
          DynProps = <>
          EditButtons = <>
          FieldName = 'Continent'
          Footers = <>
          Title.TitleButton = True
          Width = 80
        end
        item
          DynProps = <>
          EditButtons = <>
          FieldName = 'Area'
          Footers = <>
          Title.TitleButton = True
          Width = 52
        end
        item
          DynProps = <>
          EditButtons = <>
          FieldName = 'Population'
          Footers = <>
          Title.TitleButton = True
          Width = 64
        end>
    end
    object DBGridVx6: TDBGridVx
      Left = 0
      Top = 840
      Width = 424
      Height = 136
      Anchors = [akLeft, akTop, akRight]
      Border.Color = -16777194
      DataSource = DataSource1
      DynProps = <>
      Flat = True
      FooterParams.Color = -16777211
      GridLineParams.ColorScheme = glcsThemedVx
      GridLineParams.DataHorzLines = True
      GridLineParams.GridBoundaries = True
      GridLineParams.VertEmptySpaceStyle = dessSolidVx
      OptionsVx = [dghFixed3D, dghHighlightFocus, dghClearSelection, dghAutoSortMarking, dghMultiSortMarking, dghDialogFind, dghColumnResize, dghColumnMove, dghExtendVertLines]
      SortLocal = True
      TabOrder = 5
      OnSortMarkingChanged = DBGridVx1SortMarkingChanged
      Columns = <
        item
          DynProps = <>
          EditButtons = <>
          FieldName = 'Name'
          Footers = <>
          Title.TitleButton = True
          Width = 92
        end
        item
          Color = 16511978
          DynProps = <>
          EditButtons = <>
          FieldName = 'Capital'
          Footers = <>
          Title.TitleButton = True
          Width = 80
        end
        item
          DynProps = <>
          EditButtons = <>
          FieldName = 'Continent'
          Footers = <>
          Title.TitleButton = True
          Width = 80
        end
        item
          DynProps = <>
          EditButtons = <>
          FieldName = 'Area'
          Footers = <>
          Title.TitleButton = True
          Width = 52
        end
        item
          DynProps = <>
          EditButtons = <>
          FieldName = 'Population'
          Footers = <>
          Title.TitleButton = True
          Width = 64
        end>
    end
    object DBGridVx7: TDBGridVx
      Left = 0
      Top = 1030
      Width = 424
      Height = 149
      Anchors = [akLeft, akTop, akRight]
      Border.Color = -16777194
      DataSource = DataSource1
      DynProps = <>
      Flat = True
      FooterParams.Color = -16777211
      GridLineParams.ColorScheme = glcsThemedVx
      GridLineParams.DataHorzLines = False
      GridLineParams.DataVertLines = False
      GridLineParams.GridBoundaries = True
      OptionsVx = [dghFixed3D, dghHighlightFocus, dghClearSelection, dghAutoSortMarking, dghMultiSortMarking, dghDialogFind, dghColumnResize, dghColumnMove, dghExtendVertLines]
      SortLocal = True
      TabOrder = 6
      OnSortMarkingChanged = DBGridVx1SortMarkingChanged
      Columns = <
        item
          DynProps = <>
          EditButtons = <>
          FieldName = 'Name'
          Footers = <>
          Title.TitleButton = True
          Width = 92
        end
        item
          Color = 16513010
          DynProps = <>
          EditButtons = <>
          FieldName = 'Capital'
          Footers = <>
          Title.TitleButton = True
          Width = 80
        end
        item
          DynProps = <>
          EditButtons = <>
          FieldName = 'Continent'
          Footers = <>
          Title.TitleButton = True
          Width = 80
        end
        item
          DynProps = <>
          EditButtons = <>
          FieldName = 'Area'
          Footers = <>
          Title.TitleButton = True
          Width = 52
        end
        item
          DynProps = <>
          EditButtons = <>
          FieldName = 'Population'
          Footers = <>
          Title.TitleButton = True
          Width = 64
        end>
    end
    object DBGridVx8: TDBGridVx
      Left = 0
      Top = 1206
      Width = 424
      Height = 149
      Anchors = [akLeft, akTop, akRight]
      Border.Color = -16777194
      DataSource = DataSource1
      DynProps = <>
      Flat = True
      FooterParams.Color = -16777211
      GridLineParams.ColorScheme = glcsThemedVx
      GridLineParams.DataHorzLines = False
      GridLineParams.DataVertLines = False
      GridLineParams.GridBoundaries = True
      GridLineParams.VertEmptySpaceStyle = dessSolidVx
      OptionsVx = [dghFixed3D, dghHighlightFocus, dghClearSelection, dghAutoSortMarking, dghMultiSortMarking, dghDialogFind, dghColumnResize, dghColumnMove, dghExtendVertLines]
      SortLocal = True
      TabOrder = 7
      OnSortMarkingChanged = DBGridVx1SortMarkingChanged
      Columns = <
        item
          DynProps = <>
          EditButtons = <>
          FieldName = 'Name'
          Footers = <>
          Title.TitleButton = True
          Width = 92
        end
        item
          Color = 16513010
          DynProps = <>
          EditButtons = <>
          FieldName = 'Capital'
          Footers = <>
          Title.TitleButton = True
          Width = 80
        end
        item
          DynProps = <>
          EditButtons = <>
          FieldName = 'Continent'
          Footers = <>
          Title.TitleButton = True
          Width = 80
        end
        item
          DynProps = <>
          EditButtons = <>
          FieldName = 'Area'
          Footers = <>
          Title.TitleButton = True
          Width = 52
        end
        item
          DynProps = <>
          EditButtons = <>
          FieldName = 'Population'
          Footers = <>
          Title.TitleButton = True
          Width = 64
        end>
    end
  end
  object MemTableVx1: TMemTableVx
    Active = True
    Filter = 'Area < 100000'
    Filtered = True
    FieldDefs = <
      item
        Name = 'Name'
        DataType = ftWideString
        Size = 24
      end
      item
        Name = 'Capital'
        DataType = ftWideString
        Size = 24
      end
      item
        Name = 'Continent'
        DataType = ftWideString
        Size = 24
      end
      item
        Name = 'Area'
        DataType = ftFloat
        Precision = 15
      end
      item
        Name = 'Population'
        DataType = ftFloat
        Precision = 15
      end>
    StoreDefs = True
    Left = 440
    Top = 16
    object MemTableData: TMemTableDataVx
      object DataStruct: TMTDataStructVx
        object Name: TMTStringDataFieldVx
          FieldName = 'Name'
          StringDataType = fdtWideStringVx
          Size = 24
        end
        object Capital: TMTStringDataFieldVx
          FieldName = 'Capital'
          StringDataType = fdtWideStringVx
          Size = 24
        end
        object Continent: TMTStringDataFieldVx
          FieldName = 'Continent'
          StringDataType = fdtWideStringVx
          Size = 24
        end
        object Area: TMTNumericDataFieldVx
          FieldName = 'Area'
          NumericDataType = fdtFloatVx
          AutoIncrement = False
          currency = False
          Precision = 15
        end
        object Population: TMTNumericDataFieldVx
          FieldName = 'Population'
          NumericDataType = fdtFloatVx
          AutoIncrement = False
          currency = False
          Precision = 15
        end
      end
      object RecordsList: TRecordsListVx
        Data = (
          (
            'Argentina'
            'Buenos Aires'
            'South America'
            2780400.0
            45810000.0)
          (
            'Bolivia'
            'La Paz'
            'South America'
            1098581.0
            12080000.0)
          (
            'Brazil'
            'Bras'#237'lia'
            'South America'
            8515767.0
            214300000.0)
          (
            'Canada'
            'Ottawa'
            'North America'
            9984670.0
            38250000.0)
          (
            'Chile'
            'Santiago'
            'South America'
            756102.0
            19490000.0)
          (
            'Colombia'
            'Bogot'#225
            'South America'
            1141748.0
            51520000.0)
          (
            'Cuba'
            'Havana'
            'North America'
            109884.0
            11260000.0)
          (
            'Ecuador'
            'Quito'
            'South America'
            283561.0
            17800000.0)
          (
            'El Salvador'
            'San Salvador'
            'North America'
            20865.0
            6310000.0)
          (
            'Guyana'
            'Georgetown'
            'South America'
            214969.0
            804000.0)
          (
            'Jamaica'
            'Kingston'
            'North America'
            11424.0
            2830000.0)
          (
            'Mexico'
            'Mexico City'
            'North America'
            1964375.0
            126700000.0)
          (
            'Nicaragua'
            'Managua'
            'North America'
            130373.0
            6850000.0)
          (
            'Paraguay'
            'Asunci'#243'n'
            'South America'
            406752.0
            6700000.0)
          (
            'Peru'
            'Lima'
            'South America'
            1285216.0
            33720000.0)
          (
            'United States of America'
            'Washington'
            'North America'
            9833517.0
            331900000.0)
          (
            'Uruguay'
            'Montevideo'
            'South America'
            176215.0
            3426000.0)
          (
            'Venezuela'
            'Caracas'
            'South America'
            916445.0
            28200000.0))
      end
    end
  end
  object DataSource1: TDataSource
    DataSet = MemTableVx1
    Left = 440
    Top = 48
  end
end
